#include "shell/ItemRenamer.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "shell/CopyNames.h"
#include "shell/StatxTimes.h"

namespace quorvane {
namespace {

int FallbackRename(const std::string& from, const std::string& to) {
    struct stat status;
    if (::lstat(from.c_str(), &status) != 0) return errno;
    if (!S_ISDIR(status.st_mode)) {
        // A hard link fails when the name is taken, so nothing is replaced.
        if (::link(from.c_str(), to.c_str()) != 0) return errno;
        if (::unlink(from.c_str()) != 0) {
            int error = errno;
            ::unlink(to.c_str());
            return error;
        }
        return 0;
    }
    if (::lstat(to.c_str(), &status) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

int ItemRenamer::Rename(const std::string& folder, const std::string& from, const std::string& to) {
    std::string fromPath = CopyNames::Join(folder, from), toPath = CopyNames::Join(folder, to);
    if (::renameat2(AT_FDCWD, fromPath.c_str(), AT_FDCWD, toPath.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int error = errno;
    if (error != EINVAL && error != ENOSYS && error != ENOTSUP) return error;
    return FallbackRename(fromPath, toPath);
}

std::optional<ShellItem> ItemRenamer::Describe(const std::string& folder, const std::string& name) {
    constexpr unsigned kWanted = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME | STATX_ATIME | STATX_BTIME;
    std::string path = CopyNames::Join(folder, name);
    struct statx status;
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kWanted, &status) != 0) return std::nullopt;
    bool isLink = S_ISLNK(status.stx_mode);
    if (isLink) {
        struct statx target;
        if (::statx(AT_FDCWD, path.c_str(), AT_NO_AUTOMOUNT, kWanted, &target) == 0) status = target;
    }
    bool isFolder = S_ISDIR(status.stx_mode);
    ShellItem item;
    item.name = name;
    item.attributes = attr::CanCopy | attr::CanMove | attr::CanLink | attr::CanRename | attr::CanDelete |
                      attr::HasPropertySheet | attr::FileSystem;
    if (isFolder) item.attributes |= attr::Folder | attr::DropTarget | attr::FileSystemAncestor;
    if (isLink) item.attributes |= attr::Link;
    item.size = isFolder ? 0 : status.stx_size;
    item.times = ItemTimesOf(status);
    return item;
}

}  // namespace quorvane
