#pragma once
// The whole namespace: hands each location to the provider that knows it.
#include <memory>
#include <vector>

#include "shell/Namespace.h"

namespace quorvane {

class RemovableVolumes;

class ShellNamespace : public Namespace {
public:
    // The file system plus every virtual folder of this platform.
    static std::unique_ptr<ShellNamespace> CreateDefault();
    // The same with removable volumes from volumes (UDisks2 on the system bus by default).
    static std::unique_ptr<ShellNamespace> CreateDefault(std::shared_ptr<RemovableVolumes> volumes);

    void AddProvider(std::unique_ptr<NamespaceProvider> provider) { providers_.push_back(std::move(provider)); }

    std::optional<ShellFolder> Bind(const std::string& location) override;
    EnumerateResult Enumerate(const ShellFolder& folder, std::uint32_t enumFlags,
                              const std::function<void(ShellItem&&)>& sink) override;

private:
    NamespaceProvider* ProviderFor(const std::string& location) const;
    std::vector<std::unique_ptr<NamespaceProvider>> providers_;
};

}  // namespace quorvane
