/*
 * Shows every trash directory of the user as one flat "trash:" folder. `Enumerate` asks the
 * injected source for the directories, lists each one's entries, stats each file itself, and hands
 * matching items to the sink. An item is shown by the last part of its original path but keeps its
 * name in `files/` and a location of "trash:" plus that file path, which `FilePathOf` turns back
 * into the path.
 */
#include "shell/TrashFolderProvider.h"
#include "shell/StatxTimes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string_view>

namespace quorvane {
namespace {

constexpr std::string_view kScheme = "trash:";
// Birth time is asked for along with the usual times; `ItemTimesOf` builds the item's times from
// this set.
constexpr unsigned kStatxWanted = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME | STATX_ATIME | STATX_BTIME;
// Copy out, restore (move) and delete for good are the trash's own verbs.
constexpr std::uint32_t kTrashItem = attr::CanCopy | attr::CanMove | attr::CanDelete;

// Shown by the name it had: the last component of the original path.
std::string DisplayNameOf(const TrashEntry& entry) {
    // Trailing slashes are dropped first, so "/home/u/dir/" shows as "dir"; an empty result falls
    // back to the name in files/.
    if (!entry.originalPath) return entry.name;
    std::string path = *entry.originalPath;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::size_t slash = path.rfind('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return base.empty() ? entry.name : base;
}

// Fills size, times and kind from the file itself (a link describes itself). Returns errno.
int DescribeFile(const TrashEntry& entry, ShellItem& item) {
    // AT_SYMLINK_NOFOLLOW makes a trashed link report itself, not its target; AT_NO_AUTOMOUNT
    // keeps the stat from mounting anything.
    struct statx status;
    if (::statx(AT_FDCWD, entry.filePath.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kStatxWanted, &status) != 0)
        return errno;
    bool isFolder = S_ISDIR(status.stx_mode);
    item.attributes = kTrashItem | (isFolder ? attr::Folder : 0) | (S_ISLNK(status.stx_mode) ? attr::Link : 0);
    // Folders report size 0 rather than the directory's own block size.
    item.size = isFolder ? 0 : status.stx_size;
    item.times = ItemTimesOf(status);
    return 0;
}

bool Wanted(const ShellItem& item, std::uint32_t enumFlags) {
    bool isFolder = item.attributes & attr::Folder;
    if (!(enumFlags & (isFolder ? enumflags::Folders : enumflags::NonFolders))) return false;
    // Hidden is judged by the name in files/, not by the shown name.
    return item.name[0] != '.' || (enumFlags & enumflags::IncludeHidden);
}

}  // namespace

bool TrashFolderProvider::Handles(const std::string& location) const {
    // A prefix test, so item locations such as "trash:/…/files/a" are handled too, while `Bind`
    // accepts only the bare "trash:".
    return location.compare(0, kScheme.size(), kScheme) == 0;
}

std::optional<ShellFolder> TrashFolderProvider::Bind(const std::string& location) {
    if (location != kLocation) return std::nullopt;
    ShellFolder folder;
    folder.location = kLocation;
    folder.path = kLocation;
    folder.displayName = "Trash";
    folder.attributes = attr::Folder | attr::Browsable;
    return folder;
}

EnumerateResult TrashFolderProvider::Enumerate(const ShellFolder& folder, std::uint32_t enumFlags,
                                               const std::function<void(ShellItem&&)>& sink) {
    if (folder.location != kLocation) return EnumerateResult::Failed;
    bool complete = true;
    for (const TrashDirectory& trash : trashes_()) {
        std::vector<TrashEntry> entries;
        // A trash whose files/ cannot be fully read still yields the entries it gave; the result
        // is then SomeInaccessible.
        if (!trash.ReadEntries(entries)) complete = false;
        for (const TrashEntry& entry : entries) {
            ShellItem item;
            int error = DescribeFile(entry, item);
            if (error == ENOENT) continue;  // emptied or restored meanwhile
            if (error != 0) {
                complete = false;
                continue;
            }
            item.name = entry.name;
            item.displayName = DisplayNameOf(entry);
            item.location = LocationOf(entry);
            if (Wanted(item, enumFlags)) sink(std::move(item));
        }
    }
    return complete ? EnumerateResult::Complete : EnumerateResult::SomeInaccessible;
}

std::string TrashFolderProvider::LocationOf(const TrashEntry& entry) { return std::string(kScheme) + entry.filePath; }

std::optional<std::string> TrashFolderProvider::FilePathOf(const std::string& location) {
    // Requires "trash:" then '/' then at least one more character, so "trash:" and "trash:/" both
    // give nullopt.
    if (location.compare(0, kScheme.size(), kScheme) != 0 || location.size() <= kScheme.size() + 1 ||
        location[kScheme.size()] != '/')
        return std::nullopt;
    return location.substr(kScheme.size());
}

}  // namespace quorvane
