#pragma once
// The file scan of the text search: reads a file in 32 KB blocks, each one
// starting with the last (text length - 1) bytes of the one before so that
// a match across a boundary is found; rejects a file whose first 50 bytes
// are not plain text unless non-text files are searched. Knows nothing of
// the user interface: the caller's cancel check is asked before each block.
#include "search/TextMatcher.h"
#include "shell/RegularFile.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace quorvane {

enum class ScanResult { Cancelled = -1, NotFound = 0, Found = 1 };

inline constexpr std::size_t kScanBlockSize = 32768;

// The bytes of one file, in order.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to count bytes: the number read, 0 at the end, -1 on an error.
    virtual long Read(unsigned char* into, std::size_t count) = 0;
};

// Reads an open file descriptor from its current position.
class DescriptorByteSource : public ByteSource {
public:
    explicit DescriptorByteSource(int descriptor) : descriptor_(descriptor) {}
    long Read(unsigned char* into, std::size_t count) override;

private:
    int descriptor_;
};

using CancelCheck = std::function<bool()>;

// Scans length bytes of source (the file's length when it was opened).
// Found when the text occurs; NotFound also when the file is shorter than
// the text, reads short or is rejected as non-text; Cancelled when
// cancelled() answered true before a block.
ScanResult ScanForText(ByteSource& source, std::uint64_t length, const TextMatcher& matcher, bool searchNonText,
                       const CancelCheck& cancelled);

// The scan of an open regular file, from its start, over the length it had
// when it was opened.
ScanResult ScanFileForText(const RegularFile& file, const TextMatcher& matcher, bool searchNonText,
                           const CancelCheck& cancelled);
// The scan of the file at path: one that cannot be opened, or is not a
// regular file (a FIFO, a device), does not contain the text.
ScanResult ScanPathForText(const std::string& path, FinalLink finalLink, const TextMatcher& matcher, bool searchNonText,
                           const CancelCheck& cancelled);

// True when the first min(50, size) bytes are tab, line feed, vertical tab,
// form feed, carriage return or 32..127.
bool LooksLikeText(const unsigned char* bytes, std::size_t size);

}  // namespace quorvane
