/*
 * Opens only regular files, refusing folders, devices, pipes and sockets both before and after the
 * open. RegularFile owns the descriptor, closes it on destruction and moves it on. The read and
 * write helpers loop over interrupted and partial transfers and report errno values, with
 * kNotRegularFile for refused kinds.
 */
#include "shell/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace quorvane {

namespace {

int StatusOf(int folderFd, const char* name, FinalLink finalLink, struct stat& status) {
    const int flags = finalLink == FinalLink::Follow ? 0 : AT_SYMLINK_NOFOLLOW;
    // Returns errno rather than -1, so 0 always means success.
    return ::fstatat(folderFd, name, &status, flags) == 0 ? 0 : errno;
}

constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

// 0 for a regular file that may be opened as asked, else the refusal.
int Refusal(const struct stat& status, FileAccess access) {
    // Example: a folder gives EISDIR, a FIFO gives kNotRegularFile, and a 0444 file asked for
    // writing gives EACCES. Only permission bits are looked at, not who owns the file.
    if (!S_ISREG(status.st_mode)) return S_ISDIR(status.st_mode) ? EISDIR : kNotRegularFile;
    return access == FileAccess::Write && (status.st_mode & kAnyWriteBit) == 0 ? EACCES : 0;
}

int OpenNonBlocking(int folderFd, const char* name, FinalLink finalLink, FileAccess access) {
    // O_NONBLOCK keeps the open from waiting when the path has become a FIFO since the check. With
    // Refuse, O_NOFOLLOW makes a final link fail with ELOOP.
    int flags = (access == FileAccess::Write ? O_WRONLY : O_RDONLY) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY |
                (finalLink == FinalLink::Refuse ? O_NOFOLLOW : 0);
    int fd;
    do {
        fd = ::openat(folderFd, name, flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int ClearNonBlocking(int fd) {
    int flags = ::fcntl(fd, F_GETFL);
    // Put back once fstat has confirmed a regular file, so reads and writes wait as usual.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return errno;
    return 0;
}

}  // namespace

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

// The source's descriptor becomes -1, so its destructor closes nothing.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), error_(other.error_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    // Without this check, self-assignment would close the descriptor it keeps.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
        error_ = other.error_;
    }
    return *this;
}

RegularFile OpenRegularFile(const std::string& path, FinalLink finalLink, FileAccess access) {
    return OpenRegularFileAt(AT_FDCWD, path.c_str(), finalLink, access);
}

RegularFile OpenRegularFileAt(int folderFd, const char* name, FinalLink finalLink, FileAccess access) {
    RegularFile file;
    // Checked before the open too: opening a device can have effects of its own.
    struct stat status {};
    // error_ is assigned inside the condition, so the returned file carries whichever check
    // failed.
    if ((file.error_ = StatusOf(folderFd, name, finalLink, status)) != 0 || (file.error_ = Refusal(status, access)) != 0)
        return file;
    int fd = OpenNonBlocking(folderFd, name, finalLink, access);
    if (fd < 0) {
        // With O_NOFOLLOW, ELOOP means the final component is a link, so it is reported as not a
        // regular file.
        file.error_ = errno == ELOOP && finalLink == FinalLink::Refuse ? kNotRegularFile : errno;
        return file;
    }
    // The path may have been replaced since the check: what counts is what was opened.
    int error = ::fstat(fd, &status) != 0 ? errno : Refusal(status, access);
    if (error == 0) error = ClearNonBlocking(fd);
    if (error != 0) {
        ::close(fd);
        file.error_ = error;
        return file;
    }
    file.fd_ = fd;
    // Size at open time, used by ReadAll only as a reservation hint.
    file.size_ = static_cast<std::uint64_t>(status.st_size);
    return file;
}

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        // Interrupted writes are retried, and a short write continues with the rest of the bytes.
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        // A write of zero bytes would loop forever, so it is reported as EIO.
        if (written == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int ReadAll(const RegularFile& file, std::size_t limit, std::string& bytes) {
    // A closed file reports its open error, or EBADF when none was recorded.
    if (!file.IsOpen()) return file.Error() != 0 ? file.Error() : EBADF;
    bytes.clear();
    // Reserved only when the recorded size fits the limit. Reading still runs to end of file, so
    // growth after the open is read too.
    if (file.Size() > 0 && file.Size() <= limit) bytes.reserve(static_cast<std::size_t>(file.Size()));
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(file.Fd(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        // bytes.size() never exceeds limit, so the subtraction cannot wrap. Example: with limit
        // 100, a first read of 150 bytes clears the bytes and gives EFBIG.
        if (static_cast<std::size_t>(got) > limit - bytes.size()) {
            bytes.clear();
            return EFBIG;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

int ReadRegularFile(const std::string& path, FinalLink finalLink, std::size_t limit, std::string& bytes) {
    RegularFile file = OpenRegularFile(path, finalLink);
    // Returns the open error unchanged when the file could not be opened.
    return file.IsOpen() ? ReadAll(file, limit, bytes) : file.Error();
}

std::string ReadErrorText(int error) {
    // kNotRegularFile is not an errno value, so strerror would give no useful text for it.
    if (error == kNotRegularFile)
        return "This is not a regular file (but a device, a pipe or a socket, for instance), so it is not read.";
    return std::strerror(error);
}

}  // namespace quorvane
