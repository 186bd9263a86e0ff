/*
 * Reads both sources over the same byte count in matching blocks, filling each block completely
 * from the first source and then the second before comparing them with memcmp, and stops at the
 * first mismatch, short read or cancellation.
 */
#include "search/ContentComparison.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace quorvane {
namespace {

constexpr std::size_t kCompareBlockSize = 32768;

// Read may return fewer bytes than asked, so it is called again until count bytes have arrived; a
// return of zero or less (end or failure) makes the whole fill fail.
bool FillBlock(ByteSource& source, unsigned char* into, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const long got = source.Read(into + done, count - done);
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

ContentVerdict CompareContents(ByteSource& first, ByteSource& second, std::uint64_t size,
                               const CancelCheck& cancelled) {
    // Heap buffers: the comparison may run on a worker thread's small stack.
    auto firstBlock = std::make_unique<std::array<unsigned char, kCompareBlockSize>>();
    auto secondBlock = std::make_unique<std::array<unsigned char, kCompareBlockSize>>();
    for (std::uint64_t remaining = size; remaining > 0;) {
        // Every block is 32768 bytes except a shorter last one: a size of 70000 gives 32768, 32768
        // and then 4464.
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(kCompareBlockSize, remaining));
        if (!FillBlock(first, firstBlock->data(), count) || !FillBlock(second, secondBlock->data(), count)) {
            return ContentVerdict::ReadError;
        }
        if (std::memcmp(firstBlock->data(), secondBlock->data(), count) != 0) return ContentVerdict::Differs;
        remaining -= count;
        // Cancellation is asked only after a block matched, so a size of 0 returns Same without
        // any read, and a mismatch in the last block is reported rather than Cancelled.
        if (cancelled && cancelled()) return ContentVerdict::Cancelled;
    }
    return ContentVerdict::Same;
}

}  // namespace quorvane
