/*
 * Provides the "desktop:" root folder. Bind only records the desktop directory as the folder's
 * path. Enumerate first yields the fixed virtual items, Home, Computer, Trash and Network, and
 * then the real entries of that directory sorted by name. Every item passes through the folder or
 * non-folder filter of the enumeration flags. The entries are read through one directory
 * descriptor: names come from readdir and details from fstatat relative to that descriptor, and
 * links are followed to their targets.
 */
#include "shell/DesktopFolderProvider.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <vector>

#include "shell/UserDirectories.h"

namespace quorvane {
namespace {

constexpr std::uint32_t kVirtualFolder = attr::Folder | attr::Browsable | attr::FileSystemAncestor;
constexpr std::uint32_t kEntryFile = attr::CanCopy | attr::CanMove | attr::CanLink | attr::CanRename |
                                     attr::CanDelete | attr::HasPropertySheet | attr::FileSystem;
// A folder entry gets every right a file entry has, plus browsing and accepting drops.
constexpr std::uint32_t kEntryFolder = kEntryFile | attr::Folder | attr::Browsable | attr::DropTarget;

ShellItem VirtualItem(const char* name, std::string location, std::uint32_t attributes) {
    ShellItem item;
    item.name = name;
    item.displayName = name;
    item.location = std::move(location);
    item.attributes = attributes;
    return item;
}

// The order is fixed. Only Home has a file-system location, and only it carries FileSystem,
// DropTarget and CanLink. Trash is not marked as an ancestor of the file system.
std::vector<ShellItem> VirtualItems() {
    std::vector<ShellItem> items;
    items.push_back(VirtualItem("Home", UserDirectories::Home(),
                                kVirtualFolder | attr::FileSystem | attr::DropTarget | attr::CanLink));
    items.push_back(VirtualItem("Computer", "computer:", kVirtualFolder));
    items.push_back(VirtualItem("Trash", "trash:", attr::Folder | attr::Browsable));
    items.push_back(VirtualItem("Network", "network:", kVirtualFolder));
    return items;
}

// A folder item needs enumflags::Folders and any other item needs enumflags::NonFolders. Flags
// holding neither pass nothing.
bool Wanted(const ShellItem& item, std::uint32_t enumFlags) {
    bool isFolder = item.attributes & attr::Folder;
    return (enumFlags & (isFolder ? enumflags::Folders : enumflags::NonFolders)) != 0;
}

// This avoids a doubled slash: "/home/u/Desktop" with "a" gives "/home/u/Desktop/a", and "/" with
// "a" gives "/a".
std::string JoinName(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() != '/' ? folder + "/" + name : folder + name;
}

// An entry of the desktop directory: a link counts as what it points to and keeps its mark.
// Returns errno, 0 on success.
int DescribeEntry(int folderFd, const std::string& folder, const std::string& name, ShellItem& item) {
    struct stat status;
    // lstat semantics are used first to learn whether the entry is a link. Errors are returned
    // instead of thrown so the caller can tell a vanished entry from an unreadable one.
    if (::fstatat(folderFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    bool isLink = S_ISLNK(status.st_mode);
    if (isLink) {
        struct stat target;
        // If the target cannot be reached (a dangling link), the link's own status is kept, so the
        // item counts as a file that still carries the Link mark.
        if (::fstatat(folderFd, name.c_str(), &target, 0) == 0) status = target;
    }
    item.name = name;
    item.displayName = name;
    item.location = JoinName(folder, name);
    item.attributes = (S_ISDIR(status.st_mode) ? kEntryFolder : kEntryFile) | (isLink ? attr::Link : 0);
    return 0;
}

// The desktop directory's entries sorted by name; false when some could not be read.
bool ReadDesktopEntries(const std::string& folder, bool includeHidden, std::vector<ShellItem>& items) {
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A missing desktop directory counts as a complete, empty listing. Any other open failure
    // counts as incomplete.
    if (folderFd < 0) return errno == ENOENT;
    // fdopendir takes over the descriptor it gets, and closedir closes it. The duplicate serves
    // the stream, and folderFd stays open for fstatat.
    int streamFd = ::dup(folderFd);
    DIR* stream = streamFd >= 0 ? ::fdopendir(streamFd) : nullptr;
    if (!stream) {
        if (streamFd >= 0) ::close(streamFd);
        ::close(folderFd);
        return false;
    }
    bool complete = true;
    for (;;) {
        // readdir returns null both at the end and on an error, so only errno, cleared beforehand,
        // tells the two apart.
        errno = 0;
        dirent* entry = ::readdir(stream);
        if (!entry) {
            if (errno != 0 && errno != ENOENT) complete = false;
            break;
        }
        std::string name = entry->d_name;
        if (name == "." || name == ".." || (name[0] == '.' && !includeHidden)) continue;
        ShellItem item;
        int error = DescribeEntry(folderFd, folder, name, item);
        if (error == 0) items.push_back(std::move(item));
        else if (error != ENOENT) complete = false;  // gone since the scan: simply not there
    }
    ::closedir(stream);
    ::close(folderFd);
    // std::string compares bytes, so "Zeta" sorts before "alpha".
    std::sort(items.begin(), items.end(), [](const ShellItem& a, const ShellItem& b) { return a.name < b.name; });
    return complete;
}

}  // namespace

// The desktop directory is looked up when the folder is bound, and Enumerate reuses that stored
// path.
std::optional<ShellFolder> DesktopFolderProvider::Bind(const std::string& location) {
    if (!Handles(location)) return std::nullopt;
    ShellFolder folder;
    folder.location = kLocation;
    folder.path = UserDirectories::Desktop();
    folder.displayName = "Desktop";
    folder.attributes = kVirtualFolder | attr::HasSubfolder;  // no FileSystem bit: a SpecialFolder
    return folder;
}

EnumerateResult DesktopFolderProvider::Enumerate(const ShellFolder& folder, std::uint32_t enumFlags,
                                                 const std::function<void(ShellItem&&)>& sink) {
    if (!Handles(folder.location)) return EnumerateResult::Failed;
    std::vector<ShellItem> items = VirtualItems();
    std::vector<ShellItem> entries;
    // A folder built without a path falls back to the current desktop directory.
    std::string directory = folder.path.empty() ? UserDirectories::Desktop() : folder.path;
    bool complete = ReadDesktopEntries(directory, enumFlags & enumflags::IncludeHidden, entries);
    // The virtual items stay in front, and the entries keep their name order behind them.
    std::move(entries.begin(), entries.end(), std::back_inserter(items));
    for (ShellItem& item : items)
        if (Wanted(item, enumFlags)) sink(std::move(item));
    // The items that were read are still delivered when some entries failed. The result only
    // reports the gap.
    return complete ? EnumerateResult::Complete : EnumerateResult::SomeInaccessible;
}

}  // namespace quorvane
