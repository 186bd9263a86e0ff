/*
 * Turns removable volumes into "volume:" locations and binds them. Binding asks the shared
 * RemovableVolumes to mount the drive, then hands the mount point to the file-system provider.
 */
#include "shell/RemovableVolumeProvider.h"

#include "shell/FileSystemFolderProvider.h"
#include "shell/RemovableVolumes.h"

namespace quorvane {

bool RemovableVolumeProvider::Handles(const std::string& location) const { return location.rfind(kPrefix, 0) == 0; }

std::optional<ShellFolder> RemovableVolumeProvider::Bind(const std::string& location) {
    if (!Handles(location)) return std::nullopt;
    std::string error;
    std::optional<std::string> mountPoint =
        volumes_->Mount(RemovableVolume{location.substr(std::string_view(kPrefix).size()), "", ""}, error);
    if (!mountPoint) return std::nullopt;  // the pane says it cannot open it
    return FileSystemFolderProvider().Bind(*mountPoint);
}

// A bound volume is the folder of its mount point, which the file-system provider lists.
EnumerateResult RemovableVolumeProvider::Enumerate(const ShellFolder&, std::uint32_t,
                                                   const std::function<void(ShellItem&&)>&) {
    return EnumerateResult::Failed;
}

ShellItem RemovableVolumeProvider::ItemForVolume(const RemovableVolume& volume) {
    ShellItem item;
    // Label "Untitled" on /dev/sdb1 gives "Untitled (/dev/sdb1)".
    item.name = volume.label + " (" + volume.device + ")";
    item.displayName = item.name;
    item.location = kPrefix + volume.objectPath;
    item.attributes = attr::Folder | attr::Browsable | attr::FileSystemAncestor;
    return item;
}

}  // namespace quorvane
