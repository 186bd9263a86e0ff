/*
 * Opens a regular file for reading through RegularFile and wraps it in a reader whose Length is
 * the file's Size and whose Read goes to the read system call.
 */
#include "editor/ByteFileReader.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "shell/RegularFile.h"

namespace quorvane {
namespace {

class PosixByteFileReader : public ByteFileReader {
public:
    explicit PosixByteFileReader(RegularFile file) : file_(std::move(file)) {}

    std::uint64_t Length() const override { return file_.Size(); }

    std::ptrdiff_t Read(std::uint8_t* buffer, std::size_t size) override {
        for (;;) {
            const ssize_t got = ::read(file_.Fd(), buffer, size);
            // A read cut short by a signal is retried; any other failure returns -1.
            if (got >= 0) return got;
            if (errno != EINTR) return -1;
        }
    }

private:
    RegularFile file_;
};

}  // namespace

std::unique_ptr<ByteFileReader> ByteFileReader::Open(const std::string& path) {
    // A link to a file shows that file, as in the text view.
    RegularFile file = OpenRegularFile(path, FinalLink::Follow);
    if (!file.IsOpen()) return nullptr;
    return std::make_unique<PosixByteFileReader>(std::move(file));
}

}  // namespace quorvane
