#pragma once
// "volume:<UDisks2 object>": a removable file system that is not mounted yet,
// as `computer:` lists it. Binding it mounts it and gives its mount point's
// folder, so opening the item opens the drive.
#include <memory>

#include "shell/Namespace.h"
#include "shell/RemovableVolume.h"

namespace quorvane {

class RemovableVolumes;

class RemovableVolumeProvider : public NamespaceProvider {
public:
    static constexpr const char* kPrefix = "volume:";

    explicit RemovableVolumeProvider(std::shared_ptr<RemovableVolumes> volumes) : volumes_(std::move(volumes)) {}

    bool Handles(const std::string& location) const override;
    std::optional<ShellFolder> Bind(const std::string& location) override;
    EnumerateResult Enumerate(const ShellFolder& folder, std::uint32_t enumFlags,
                              const std::function<void(ShellItem&&)>& sink) override;

    // The item `computer:` shows for the volume: "<label> (<device>)".
    static ShellItem ItemForVolume(const RemovableVolume& volume);

private:
    std::shared_ptr<RemovableVolumes> volumes_;
};

}  // namespace quorvane
