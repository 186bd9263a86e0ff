/*
 * Serves the single "computer:" location. Bind returns one fixed folder record. Enumerate turns
 * each mount from the drive source, then each volume from the optional volume source, into a
 * browsable folder item. Both sources are called again on each enumeration.
 */
#include "shell/ComputerFolderProvider.h"

#include "shell/RemovableVolumeProvider.h"

namespace quorvane {

ShellItem ComputerFolderProvider::ItemForDrive(const Mount& drive) {
    std::string label = drive.label.empty() ? std::string("Untitled") : drive.label;
    // A network mount with no label and device "//server/share" at "/mnt/share" becomes
    // "//server/share (/mnt/share)". A local drive with no label stays "Untitled (...)".
    if (drive.network && label == "Untitled" && !drive.device.empty()) label = drive.device;
    ShellItem item;
    item.name = label + " (" + drive.mountPoint + ")";
    item.displayName = item.name;
    item.location = drive.mountPoint;
    item.attributes = attr::Folder | attr::Browsable | attr::FileSystemAncestor | attr::DropTarget;
    return item;
}

ShellFolder ComputerFolderProvider::DriveListFolder(const std::string& location, const std::string& displayName) {
    ShellFolder folder;
    folder.location = location;
    folder.path = location;
    folder.displayName = displayName;
    folder.attributes = attr::Folder | attr::Browsable | attr::FileSystemAncestor | attr::HasSubfolder;
    return folder;
}

std::optional<ShellFolder> ComputerFolderProvider::Bind(const std::string& location) {
    if (!Handles(location)) return std::nullopt;
    return DriveListFolder(kLocation, "Computer");
}

EnumerateResult ComputerFolderProvider::Enumerate(const ShellFolder& folder, std::uint32_t enumFlags,
                                                  const std::function<void(ShellItem&&)>& sink) {
    if (!Handles(folder.location)) return EnumerateResult::Failed;
    // A request without folders gets an empty but complete listing.
    if (!(enumFlags & enumflags::Folders)) return EnumerateResult::Complete;  // drives are folders
    for (const Mount& drive : drives_()) sink(ItemForDrive(drive));
    // An empty std::function would throw if called, so the volume source is used only when one was
    // given.
    if (volumes_)
        for (const RemovableVolume& volume : volumes_()) sink(RemovableVolumeProvider::ItemForVolume(volume));
    return EnumerateResult::Complete;
}

}  // namespace quorvane
