#pragma once
// "computer:": one item per drive (Mounts::Drives), named "<label> (<mount
// point>)" and located at its mount point. NetworkFolderProvider shows the
// network drives the same way.
#include <functional>
#include <vector>

#include "shell/Mounts.h"
#include "shell/Namespace.h"
#include "shell/RemovableVolume.h"

namespace quorvane {

class ComputerFolderProvider : public NamespaceProvider {
public:
    static constexpr const char* kLocation = "computer:";
    using DriveSource = std::function<std::vector<Mount>()>;
    // Removable volumes not mounted yet, listed after the drives (none without it).
    using VolumeSource = std::function<std::vector<RemovableVolume>()>;

    explicit ComputerFolderProvider(DriveSource drives = &Mounts::Drives, VolumeSource volumes = {})
        : drives_(std::move(drives)), volumes_(std::move(volumes)) {}

    bool Handles(const std::string& location) const override { return location == kLocation; }
    std::optional<ShellFolder> Bind(const std::string& location) override;
    EnumerateResult Enumerate(const ShellFolder& folder, std::uint32_t enumFlags,
                              const std::function<void(ShellItem&&)>& sink) override;

    // The item of one drive: "<label> (<mount point>)"; a share without a label is
    // named by its source ("//server/share (/mnt/share)").
    static ShellItem ItemForDrive(const Mount& drive);
    // The folder record shared by computer: and network:.
    static ShellFolder DriveListFolder(const std::string& location, const std::string& displayName);

private:
    DriveSource drives_;
    VolumeSource volumes_;
};

}  // namespace quorvane
