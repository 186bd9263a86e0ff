/*
 * Serves file bytes to the viewer from a most-recently-used list of blocks of kBlockSize bytes,
 * each filled by ReadAt, a pread loop. Read walks an offset range block by block, copying from
 * each cached block and stopping at the recorded length or at a block cut short. Refresh takes the
 * length anew and empties the cache, so every later block is read fresh from the descriptor.
 */
#include "editor/FileBlockCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace quorvane {

std::size_t ReadAt(int fd, std::uint64_t offset, std::size_t size, char* out) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t got = ::pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
        // An interrupted pread is retried at the same place; any other error, or a zero return at
        // the end, stops with the bytes gathered so far.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;  // the end, or an error: the bytes read so far
        done += static_cast<std::size_t>(got);
    }
    return done;
}

FileBlockCache::FileBlockCache(RegularFile file, std::size_t maxBlocks)
    : file_(std::move(file)), length_(file_.Size()), maxBlocks_(std::max<std::size_t>(maxBlocks, 2)) {}

void FileBlockCache::Refresh() {
    struct stat status {};
    if (::fstat(file_.Fd(), &status) == 0) length_ = static_cast<std::uint64_t>(status.st_size);
    blocks_.clear();
}

const FileBlockCache::Block& FileBlockCache::BlockOf(std::uint64_t index) {
    for (auto it = blocks_.begin(); it != blocks_.end(); ++it) {
        if (it->index != index) continue;
        // A hit moves the block to the front, so the back of the list stays the least recently
        // used and is the one evicted below.
        if (it != blocks_.begin()) blocks_.splice(blocks_.begin(), blocks_, it);
        return blocks_.front();
    }
    if (blocks_.size() >= maxBlocks_) blocks_.pop_back();
    Block block;
    block.index = index;
    const std::uint64_t start = index * kBlockSize;
    // Each block gets kBlockSize bytes except the last: with length_ 2.5 MiB, block 2 starts at 2
    // MiB and wants 0.5 MiB, and a block past length_ wants 0; the inner min keeps the subtraction
    // from wrapping.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, length_ - std::min(length_, start)));
    block.bytes.resize(want);
    // If the file shrank since length_ was taken, pread returns fewer bytes and the block keeps
    // only those.
    block.bytes.resize(ReadAt(file_.Fd(), start, want, block.bytes.data()));
    blocks_.push_front(std::move(block));
    return blocks_.front();
}

std::size_t FileBlockCache::Read(std::uint64_t offset, std::size_t size, char* out) {
    std::size_t done = 0;
    while (done < size && offset + done < length_) {
        const std::uint64_t at = offset + done;
        const Block& block = BlockOf(at / kBlockSize);
        const std::size_t inBlock = static_cast<std::size_t>(at % kBlockSize);
        // A block shorter than the offset means the file is shorter than length_; Read returns the
        // short count instead of looping on an empty block.
        if (inBlock >= block.bytes.size()) break;  // the file is shorter now
        const std::size_t take = std::min(size - done, block.bytes.size() - inBlock);
        std::memcpy(out + done, block.bytes.data() + inBlock, take);
        done += take;
    }
    return done;
}

std::string FileBlockCache::ReadString(std::uint64_t offset, std::size_t size) {
    std::string bytes(size, '\0');
    bytes.resize(Read(offset, size, bytes.data()));
    return bytes;
}

int FileBlockCache::ByteAt(std::uint64_t offset) {
    char byte = 0;
    // The unsigned cast maps bytes 0x80 to 0xFF onto 128 to 255, so no byte can be confused with
    // -1.
    return Read(offset, 1, &byte) == 1 ? static_cast<unsigned char>(byte) : -1;
}

}  // namespace quorvane
