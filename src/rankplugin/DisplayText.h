#pragma once
// The band's 48-byte display text: "..." while a query is pending or no
// rank is known, otherwise the service's answer line. The query worker
// writes it and the painting reads it, so it carries its own lock.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace rankvue {

class DisplayText {
public:
    static constexpr std::size_t kSize = 48;

    // Like a "%s" format into the buffer: up to the first zero byte, cut to
    // kSize - 1 bytes, always terminated.
    void Set(std::string_view text);
    std::string Get() const;

private:
    mutable std::mutex lock_;
    char buffer_[kSize] = {};
};

}  // namespace rankvue
