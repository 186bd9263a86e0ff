/*
 * Rename joins both names onto the folder and leaves the no-replace rule to
 * RenameWithoutReplacing. Describe stats the entry without following it or triggering an
 * automount. For a link, it then takes its target's data when the target can be examined.
 */
#include "shell/ItemRenamer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/CopyNames.h"
#include "shell/RenameWithoutReplacing.h"
#include "shell/StatxTimes.h"

namespace quorvane {

int ItemRenamer::Rename(const std::string& folder, const std::string& from, const std::string& to) {
    return RenameWithoutReplacing(CopyNames::Join(folder, from), CopyNames::Join(folder, to));
}

std::optional<ShellItem> ItemRenamer::Describe(const std::string& folder, const std::string& name) {
    constexpr unsigned kWanted = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME | STATX_ATIME | STATX_BTIME;
    std::string path = CopyNames::Join(folder, name);
    struct statx status;
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kWanted, &status) != 0) return std::nullopt;
    bool isLink = S_ISLNK(status.stx_mode);
    if (isLink) {
        struct statx target;
        // A dangling link keeps its own status, so it shows as a non-folder link with the link's
        // own size.
        if (::statx(AT_FDCWD, path.c_str(), AT_NO_AUTOMOUNT, kWanted, &target) == 0) status = target;
    }
    bool isFolder = S_ISDIR(status.stx_mode);
    ShellItem item;
    item.name = name;
    // Every entry gets these base attributes; folder and link marks are added on top.
    item.attributes = attr::CanCopy | attr::CanMove | attr::CanLink | attr::CanRename | attr::CanDelete |
                      attr::HasPropertySheet | attr::FileSystem;
    if (isFolder) item.attributes |= attr::Folder | attr::DropTarget | attr::FileSystemAncestor;
    if (isLink) item.attributes |= attr::Link;
    // Folders show size 0 rather than the size of their own entry.
    item.size = isFolder ? 0 : status.stx_size;
    item.times = ItemTimesOf(status);
    return item;
}

}  // namespace quorvane
