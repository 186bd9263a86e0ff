#include "shell/WriteTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "shell/RegularFile.h"

namespace quorvane {

namespace {

bool IsBeingRead(const FileIdentity& identity, const std::vector<FileIdentity>& beingRead) {
    return std::find(beingRead.begin(), beingRead.end(), identity) != beingRead.end();
}

int OpenNoFollow(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Checks what was opened, then makes it an empty, blocking file.
int PrepareOpened(int fd, const std::vector<FileIdentity>& beingRead) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return errno;
    if (!S_ISREG(status.st_mode)) return kNotRegularFile;
    if (IsBeingRead({status.st_dev, status.st_ino}, beingRead)) return kTargetIsBeingRead;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return errno;
    // Only a file with contents is cut: on ext4 a truncation to 0 makes the
    // close wait for the new blocks to reach the disk.
    if (status.st_size == 0) return 0;
    return ::ftruncate(fd, 0) == 0 ? 0 : errno;
}

}  // namespace

TargetKind TargetKindOf(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT ? TargetKind::Missing : TargetKind::Other;
    if (S_ISDIR(status.st_mode)) return TargetKind::Folder;
    return S_ISREG(status.st_mode) || S_ISLNK(status.st_mode) ? TargetKind::File : TargetKind::Other;
}

std::vector<FileIdentity> IdentitiesOf(const std::string& path) {
    std::vector<FileIdentity> identities;
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) identities.push_back({status.st_dev, status.st_ino});
    if (::stat(path.c_str(), &status) == 0) identities.push_back({status.st_dev, status.st_ino});
    return identities;
}

FileIdentity IdentityOf(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return {};
    return {status.st_dev, status.st_ino};
}

int OpenWriteTarget(const std::string& path, const std::vector<FileIdentity>& beingRead, int& fd) {
    fd = -1;
    // Checked before the open too: opening a device can have effects of its own.
    if (TargetKindOf(path) == TargetKind::Other) return kNotRegularFile;
    int opened = OpenNoFollow(path);
    if (opened < 0 && errno == ELOOP) {
        // A link of that name: the new file takes its place.
        // Only the link itself goes; a source reached through it is still read by that name.
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0) return errno;
        if (IsBeingRead({link.st_dev, link.st_ino}, beingRead)) return kTargetIsBeingRead;
        if (::unlink(path.c_str()) != 0) return errno;
        opened = OpenNoFollow(path);
    }
    if (opened < 0) return errno;
    if (int error = PrepareOpened(opened, beingRead); error != 0) {
        ::close(opened);
        return error;
    }
    fd = opened;
    return 0;
}

}  // namespace quorvane
