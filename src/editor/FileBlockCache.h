#pragma once
// The bytes of a file opened for viewing, read with pread in large blocks
// and kept in a few cached blocks. Reading never maps the file, so a file cut
// short under the viewer only gives fewer bytes, never a fault.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "shell/RegularFile.h"

namespace quorvane {

class FileBlockCache {
public:
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

    explicit FileBlockCache(RegularFile file, std::size_t maxBlocks = 16);

    // The length found at opening or at the last Refresh.
    std::uint64_t Length() const { return length_; }
    int Fd() const { return file_.Fd(); }
    // Takes the file's present length and drops the cached blocks (the file
    // may have been rewritten).
    void Refresh();

    // Copies the bytes of [offset, offset + size) that the file still holds
    // into out; the count, short at the end (or after a read error).
    std::size_t Read(std::uint64_t offset, std::size_t size, char* out);
    std::string ReadString(std::uint64_t offset, std::size_t size);
    // The byte at offset, or -1 past the bytes there are.
    int ByteAt(std::uint64_t offset);

private:
    struct Block {
        std::uint64_t index = 0;
        std::vector<char> bytes;  // shorter than kBlockSize at the end
    };
    const Block& BlockOf(std::uint64_t index);

    RegularFile file_;
    std::uint64_t length_ = 0;
    std::size_t maxBlocks_;
    std::list<Block> blocks_;  // most recently used first
};

// pread until size bytes or the end: the count read (a read error ends it).
std::size_t ReadAt(int fd, std::uint64_t offset, std::size_t size, char* out);

}  // namespace quorvane
