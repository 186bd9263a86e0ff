#pragma once
// "network:": the network file systems mounted here (nfs, cifs, sshfs, ...),
// shown like the drives of "computer:".
#include <functional>
#include <vector>

#include "shell/Mounts.h"
#include "shell/Namespace.h"

namespace quorvane {

class NetworkFolderProvider : public NamespaceProvider {
public:
    static constexpr const char* kLocation = "network:";
    using DriveSource = std::function<std::vector<Mount>()>;

    explicit NetworkFolderProvider(DriveSource drives = &Mounts::NetworkDrives) : drives_(std::move(drives)) {}

    bool Handles(const std::string& location) const override { return location == kLocation; }
    std::optional<ShellFolder> Bind(const std::string& location) override;
    EnumerateResult Enumerate(const ShellFolder& folder, std::uint32_t enumFlags,
                              const std::function<void(ShellItem&&)>& sink) override;

private:
    DriveSource drives_;
};

}  // namespace quorvane
