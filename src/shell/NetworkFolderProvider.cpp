/*
 * Serves the "network:" virtual folder. Binding reuses the drive-list folder shape of
 * ComputerFolderProvider, and enumeration turns each network mount from the injected drive source
 * into that provider's drive item.
 */
#include "shell/NetworkFolderProvider.h"

#include "shell/ComputerFolderProvider.h"

namespace quorvane {

std::optional<ShellFolder> NetworkFolderProvider::Bind(const std::string& location) {
    if (!Handles(location)) return std::nullopt;
    return ComputerFolderProvider::DriveListFolder(kLocation, "Network");
}

EnumerateResult NetworkFolderProvider::Enumerate(const ShellFolder& folder, std::uint32_t enumFlags,
                                                 const std::function<void(ShellItem&&)>& sink) {
    if (!Handles(folder.location)) return EnumerateResult::Failed;
    // Shares are listed only as folders, so a request without folders gets an empty, complete
    // listing.
    if (!(enumFlags & enumflags::Folders)) return EnumerateResult::Complete;  // shares are folders
    // The network flag is checked again because any drive source can be injected.
    for (const Mount& drive : drives_())
        if (drive.network) sink(ComputerFolderProvider::ItemForDrive(drive));
    return EnumerateResult::Complete;
}

}  // namespace quorvane
