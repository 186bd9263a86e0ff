#include "editor/ByteFileReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane {
namespace {

class PosixByteFileReader : public ByteFileReader {
public:
    PosixByteFileReader(int fd, std::uint64_t length) : fd_(fd), length_(length) {}
    ~PosixByteFileReader() override { ::close(fd_); }
    PosixByteFileReader(const PosixByteFileReader&) = delete;
    PosixByteFileReader& operator=(const PosixByteFileReader&) = delete;

    std::uint64_t Length() const override { return length_; }

    std::ptrdiff_t Read(std::uint8_t* buffer, std::size_t size) override {
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, size);
            if (got >= 0) return got;
            if (errno != EINTR) return -1;
        }
    }

private:
    int fd_;
    std::uint64_t length_;
};

}  // namespace

std::unique_ptr<ByteFileReader> ByteFileReader::Open(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<PosixByteFileReader>(fd, static_cast<std::uint64_t>(info.st_size));
}

}  // namespace quorvane
