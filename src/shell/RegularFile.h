#pragma once
// The one way to open a file for its contents. A fifo without a writer would
// block open for ever, a device may never end or have effects when opened,
// so the path is checked before and after a non-blocking open, and anything
// but a regular file is refused. Every command that reads file contents
// opens through here.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane {

// Not an errno: the path names a fifo, a device, a socket, or (when links are
// refused) a symbolic link. A folder gives EISDIR.
inline constexpr int kNotRegularFile = -1;

enum class FinalLink { Follow, Refuse };

// Writing opens without creating or truncating, and also refuses a file that
// no one may write (no write permission bit: this platform's read-only
// attribute) with EACCES, to root too, so that commands that change files in
// place leave read-only files alone as they promise.
enum class FileAccess { Read, Write };

class RegularFile;
RegularFile OpenRegularFileAt(int folderFd, const char* name, FinalLink finalLink, FileAccess access = FileAccess::Read);

// An open regular file, closed with the object; or the reason it is not open.
class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    // The size found when it was opened.
    std::uint64_t Size() const { return size_; }
    // 0 when open; else errno of the failing call or kNotRegularFile.
    int Error() const { return error_; }

private:
    friend RegularFile OpenRegularFileAt(int folderFd, const char* name, FinalLink finalLink, FileAccess access);
    int fd_ = -1;
    std::uint64_t size_ = 0;
    int error_ = 0;
};

// Opens for reading (or writing), close-on-exec and blocking again once it is
// known to be a regular file. With FinalLink::Refuse a symbolic link as the
// last component is refused (kNotRegularFile).
RegularFile OpenRegularFile(const std::string& path, FinalLink finalLink, FileAccess access = FileAccess::Read);
// OpenRegularFileAt (declared above) does the same for name in the folder open
// as folderFd (AT_FDCWD: the current directory), as a tree walk reaches its files.

// Reads from the file's position to its end into bytes: 0, the read's errno,
// or EFBIG when the file holds more than limit bytes.
int ReadAll(const RegularFile& file, std::size_t limit, std::string& bytes);

// Writes all of bytes at the descriptor's position, going on after short
// writes and interruptions: 0, or the write's errno (EIO for a write that
// took nothing).
int WriteAll(int fd, std::string_view bytes);

// Both: 0 or the error of the first step that failed.
int ReadRegularFile(const std::string& path, FinalLink finalLink, std::size_t limit, std::string& bytes);

// The text for an error of the calls above.
std::string ReadErrorText(int error);

}  // namespace quorvane
