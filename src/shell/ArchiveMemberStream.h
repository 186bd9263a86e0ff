#pragma once
// "FileContents" of an archive: the data of one member read as a stream,
// for the temporary copies that View, Open, the content comparison and the
// text search work on.
#include <string>

struct archive;

namespace quorvane {

class ArchiveMemberStream {
public:
    ArchiveMemberStream() = default;
    ~ArchiveMemberStream();
    ArchiveMemberStream(const ArchiveMemberStream&) = delete;
    ArchiveMemberStream& operator=(const ArchiveMemberStream&) = delete;

    // Opens archivePath and moves to the file member at memberPath (as the listing names it).
    // false with Error() when there is no such file member or it cannot be read.
    bool Open(const std::string& archivePath, const std::string& memberPath);
    // Up to size bytes of the member's data: the count, 0 at its end, -1 on failure (see Error()).
    long long Read(char* buffer, std::size_t size);
    const std::string& Error() const { return error_; }

    static constexpr const char* kEncryptedText = "The item is encrypted in its archive; encrypted items cannot be read";

private:
    archive* reader_ = nullptr;
    int fd_ = -1;
    std::string error_;
};

}  // namespace quorvane
