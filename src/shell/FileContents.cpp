#include "shell/FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quorvane {

std::optional<std::string> ReadFileContents(const std::string& path, std::size_t limit) {
    // O_NONBLOCK: a fifo planted where a file is expected must not hang the reader.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string contents;
    char buffer[8192];
    for (;;) {
        ssize_t length = ::read(fd, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR) continue;
        if (length < 0 || contents.size() + std::size_t(length) > limit) {
            ::close(fd);
            return std::nullopt;
        }
        if (length == 0) break;
        contents.append(buffer, std::size_t(length));
    }
    ::close(fd);
    return contents;
}

}  // namespace quorvane
