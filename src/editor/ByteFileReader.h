#pragma once
// A file opened read-only by its byte path, read in blocks. The hex view
// reads the file on disc through it; the implementation uses the system calls.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace quorvane {

class ByteFileReader {
public:
    virtual ~ByteFileReader() = default;

    // The length found when the file was opened.
    virtual std::uint64_t Length() const = 0;
    // Reads up to size bytes; 0 at the end of the file, -1 on a read error.
    virtual std::ptrdiff_t Read(std::uint8_t* buffer, std::size_t size) = 0;

    // nullptr when the path cannot be opened for reading or is not a regular file.
    static std::unique_ptr<ByteFileReader> Open(const std::string& path);
};

}  // namespace quorvane
