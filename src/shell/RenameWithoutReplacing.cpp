/*
 * Renames without replacing. renameat2 is tried first. Only when its flag is unsupported does it
 * fall back: link and unlink for anything but a folder, or an lstat check before rename for
 * folders.
 */
#include "shell/RenameWithoutReplacing.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quorvane {
namespace {

// Keeps the result nonzero: EIO when errno was left at 0.
int LastError() { return errno != 0 ? errno : EIO; }

// The file system has no hard links (FAT, some FUSE mounts).
bool LinksUnsupported(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS;
}

int RenameAfterLook(const std::string& from, const std::string& to) {
    struct stat status;
    // lstat is used, so even a dangling symbolic link at to counts as taken.
    if (::lstat(to.c_str(), &status) == 0) return EEXIST;
    if (errno != ENOENT) return LastError();
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : LastError();
}

int RenameByLink(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) != 0) {
        int error = LastError();
        // Where hard links are unsupported, a file falls back to the same look-then-rename as a
        // folder.
        return LinksUnsupported(error) ? RenameAfterLook(from, to) : error;
    }
    if (::unlink(from.c_str()) != 0) {
        int error = LastError();
        ::unlink(to.c_str());  // the link just made, not anything that was there
        return error;
    }
    return 0;
}

}  // namespace

int RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int error = LastError();
    // Any other error, such as EEXIST or EXDEV, is final.
    if (error != EINVAL && error != ENOSYS && error != ENOTSUP && error != EOPNOTSUPP) return error;
    struct stat status;
    if (::lstat(from.c_str(), &status) != 0) return LastError();
    // Folders cannot be hard-linked, so they always take the look-then-rename path.
    return S_ISDIR(status.st_mode) ? RenameAfterLook(from, to) : RenameByLink(from, to);
}

}  // namespace quorvane
