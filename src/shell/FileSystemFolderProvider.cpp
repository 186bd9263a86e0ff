/*
 * Turns a file-system folder into shell items and does the path string work around it. Bind
 * normalizes a location and accepts it only when stat finds a directory there. Enumerate opens the
 * folder once, reads its names through a duplicated descriptor and looks at each name with statx
 * relative to the open folder, so every look concerns the same folder even if its path changes
 * meanwhile. Wanted items go to the sink one by one; the path helpers never touch the file system.
 */
#include "shell/FileSystemFolderProvider.h"

#include "shell/FileDescriptor.h"
#include "shell/StatxTimes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace quorvane {
namespace {

constexpr unsigned kStatxWanted = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME | STATX_ATIME | STATX_BTIME;

std::uint32_t AttributesOf(bool isFolder, bool isLink) {
    std::uint32_t attributes = attr::CanCopy | attr::CanMove | attr::CanLink | attr::CanRename | attr::CanDelete |
                               attr::HasPropertySheet | attr::FileSystem;
    if (isFolder) attributes |= attr::Folder | attr::DropTarget | attr::FileSystemAncestor;
    if (isLink) attributes |= attr::Link;
    return attributes;
}

// Fills an item from its directory entry. A symbolic link shows what it points
// to (type, size, times) and keeps the link mark; a dangling one shows itself.
// Returns errno, 0 on success.
int DescribeEntry(int folderFd, const char* name, ShellItem& item) {
    struct statx status;
    // The first look does not follow a link, so a dangling link is still described; if the second,
    // following look fails, the link's own status stays.
    if (::statx(folderFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kStatxWanted, &status) != 0) return errno;
    bool isLink = S_ISLNK(status.stx_mode);
    if (isLink) {
        struct statx target;
        if (::statx(folderFd, name, AT_NO_AUTOMOUNT, kStatxWanted, &target) == 0) status = target;
    }
    bool isFolder = S_ISDIR(status.stx_mode);
    item.attributes = AttributesOf(isFolder, isLink);
    // Folders report size 0, so a folder's size is never taken from its directory entry.
    item.size = isFolder ? 0 : status.stx_size;
    item.times = ItemTimesOf(status);
    return 0;
}

bool Wanted(const ShellItem& item, std::uint32_t enumFlags) {
    bool isFolder = item.attributes & attr::Folder;
    // Folder-ness comes from statx, so a link to a folder is filtered as a folder.
    return isFolder ? (enumFlags & enumflags::Folders) : (enumFlags & enumflags::NonFolders);
}

}  // namespace

std::string NormalizePath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Using <= also reads the part after the last slash; for example "/a/./b/../c//" gives the
    // parts a and c and returns "/a/c". A ".." at the top is dropped ("/.." gives "/"), and a
    // relative "a/b" comes back as "/a/b".
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string normalized;
    for (const std::string& part : parts) normalized += "/" + part;
    return normalized.empty() ? "/" : normalized;
}

std::string ParentPath(const std::string& path) {
    if (path.empty() || path == "/") return "";
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    // "/a" gives "/" and "/a/b" gives "/a", but "/a/" gives "/a", so a trailing slash needs
    // NormalizePath first.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::optional<ShellFolder> FileSystemFolderProvider::Bind(const std::string& location) {
    std::string path = NormalizePath(location);
    struct stat status;
    // stat follows links, so a link to a folder binds, and the link's own path is kept.
    if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
    ShellFolder folder;
    folder.location = path;
    folder.path = path;
    folder.displayName = path;
    folder.attributes = attr::FileSystem | attr::Folder | attr::HasSubfolder;
    return folder;
}

EnumerateResult FileSystemFolderProvider::Enumerate(const ShellFolder& folder, std::uint32_t enumFlags,
                                                    const std::function<void(ShellItem&&)>& sink) {
    FileDescriptor folderFd(::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.get() < 0) return EnumerateResult::Failed;
    // closedir closes the descriptor the stream holds, so the stream gets a duplicate while
    // folderFd stays open for the statx calls; a failed dup makes fdopendir fail too.
    DIR* stream = ::fdopendir(::dup(folderFd.get()));
    if (!stream) return EnumerateResult::Failed;

    const bool includeHidden = enumFlags & enumflags::IncludeHidden;
    EnumerateResult result = EnumerateResult::Complete;
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno tells them apart.
        errno = 0;
        struct dirent* entry = ::readdir(stream);
        if (!entry) {
            // A folder removed while it is read ends the scan with ENOENT: what was read stands.
            if (errno != 0 && errno != ENOENT) result = EnumerateResult::SomeInaccessible;
            break;
        }
        const char* name = entry->d_name;
        // "." and ".." are never items, even when hidden entries are asked for.
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        if (name[0] == '.' && !includeHidden) continue;
        ShellItem item;
        int error = DescribeEntry(folderFd.get(), name, item);
        if (error == ENOENT) continue;  // gone between the scan and the look: not an item any more
        if (error != 0) {
            result = EnumerateResult::SomeInaccessible;
            continue;
        }
        if (!Wanted(item, enumFlags)) continue;
        item.name = name;
        sink(std::move(item));
    }
    ::closedir(stream);
    return result;
}

}  // namespace quorvane
