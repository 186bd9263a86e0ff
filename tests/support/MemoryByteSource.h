#pragma once
// Bytes of a file held in memory for the scan and comparison engines; it
// can pretend the file ends early (shrank after its length was taken).
#include <algorithm>
#include <cstring>
#include <string>

#include "search/TextScan.h"

namespace testing_support {

class MemoryByteSource : public quorvane::ByteSource {
public:
    explicit MemoryByteSource(std::string bytes, std::size_t available = std::string::npos)
        : bytes_(std::move(bytes)), available_(std::min(available, bytes_.size())) {}
    long Read(unsigned char* into, std::size_t count) override {
        count = std::min(count, available_ - position_);
        std::memcpy(into, bytes_.data() + position_, count);
        position_ += count;
        return static_cast<long>(count);
    }

private:
    std::string bytes_;
    std::size_t available_;
    std::size_t position_ = 0;
};

}  // namespace testing_support
