/*
 * Splits a file into blocks and asks the matcher about each one. Each later block begins with the
 * previous block's last (text length − 1) bytes, so a match spanning a boundary is still found.
 * Only the first block is tested for looking like text. A short read, the end of the file or a
 * read error all end the scan as NotFound.
 */
#include "search/TextScan.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace quorvane {
namespace {

constexpr std::size_t kTextTestLength = 50;

// Fills count bytes unless the source ends or fails first; the number read.
std::size_t ReadFully(ByteSource& source, unsigned char* into, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const long got = source.Read(into + done, count - done);
        // Zero (end) and −1 (error) both stop the loop, so a failure shows up as a short count.
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

}  // namespace

long DescriptorByteSource::Read(unsigned char* into, std::size_t count) {
    for (;;) {
        const ssize_t got = ::read(descriptor_, into, count);
        // Only EINTR is retried; any other error returns −1.
        if (got >= 0 || errno != EINTR) return static_cast<long>(got);
    }
}

bool LooksLikeText(const unsigned char* bytes, std::size_t size) {
    const std::size_t tested = std::min(size, kTextTestLength);
    for (std::size_t i = 0; i < tested; ++i) {
        const unsigned char byte = bytes[i];
        // Bytes 0–8, 14–31 and 128–255 mark the file as non-text; 127 is accepted.
        if (!((byte >= 9 && byte <= 13) || (byte >= 32 && byte <= 127))) return false;
    }
    return true;
}

ScanResult ScanForText(ByteSource& source, std::uint64_t length, const TextMatcher& matcher, bool searchNonText,
                       const CancelCheck& cancelled) {
    const std::size_t textLength = matcher.Length();
    if (textLength == 0 || length < textLength) return ScanResult::NotFound;
    // A file smaller than 32768 bytes gets a buffer only as large as the file.
    const std::size_t blockSize = static_cast<std::size_t>(std::min<std::uint64_t>(kScanBlockSize, length));
    // The extra byte holds the NUL that FindIn and its whole-word check read past the block.
    std::vector<unsigned char> block(blockSize + 1);
    std::uint64_t remaining = length;
    std::size_t carried = 0;  // bytes repeated from the end of the block before
    bool firstBlock = true;
    while (remaining > 0) {
        if (cancelled && cancelled()) return ScanResult::Cancelled;
        const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(blockSize, remaining));
        // The carried bytes are already in place, so only the rest of the block is read.
        if (ReadFully(source, block.data() + carried, size - carried) != size - carried) return ScanResult::NotFound;
        remaining -= size;
        block[size] = 0;
        if (firstBlock && !searchNonText && !LooksLikeText(block.data(), size)) return ScanResult::NotFound;
        firstBlock = false;
        if (matcher.FindIn(block.data(), size)) return ScanResult::Found;
        if (remaining > 0) {
            carried = textLength - 1;
            std::memmove(block.data(), block.data() + size - carried, carried);
            // The carried bytes are scanned again, so they are added back to remaining. For
            // example, with length 40000 and a 5-byte text: the first block takes 32768 bytes,
            // leaving 7232 + 4 = 7236, and the second block reads 7232 bytes after the 4 carried
            // ones.
            remaining += carried;
        }
    }
    return ScanResult::NotFound;
}

ScanResult ScanFileForText(const RegularFile& file, const TextMatcher& matcher, bool searchNonText,
                           const CancelCheck& cancelled) {
    if (!file.IsOpen()) return ScanResult::NotFound;
    DescriptorByteSource source(file.Fd());
    return ScanForText(source, file.Size(), matcher, searchNonText, cancelled);
}

ScanResult ScanPathForText(const std::string& path, FinalLink finalLink, const TextMatcher& matcher, bool searchNonText,
                           const CancelCheck& cancelled) {
    // The opened file is a temporary that lives until the end of this full expression, so its
    // descriptor stays open for the whole scan.
    return ScanFileForText(OpenRegularFile(path, finalLink), matcher, searchNonText, cancelled);
}

}  // namespace quorvane
