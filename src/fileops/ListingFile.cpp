#include "fileops/ListingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/TemporaryFiles.h"
#include "shell/RegularFile.h"

namespace quorvane {
namespace {

// Opens without blocking and without following a link put in its place;
// answers a descriptor only for a regular file.
int OpenForListing(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat status {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::optional<std::string> WriteListingFile(std::string_view text) {
    return WriteTemporaryFile(kListingFileName, text);
}

std::optional<std::string> WriteTemporaryFile(const std::string& name, std::string_view text) {
    const std::string& path = TemporaryFiles::Instance().FixedPath(name);
    const int fd = OpenForListing(path);
    if (fd < 0) return std::nullopt;
    const bool written = WriteAll(fd, text) == 0;
    // A write the file system delays may fail only on close.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) return std::nullopt;
    return path;
}

}  // namespace quorvane
