#pragma once
// Helpers the fuzz targets share: the input as text, and its split into
// the pieces a target feeds to several arguments.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut at its first n - 1 NUL bytes into n pieces (missing ones empty),
// so that one input can set several arguments while each may hold any other byte.
inline std::vector<std::string> Pieces(std::string_view text, std::size_t n) {
    std::vector<std::string> pieces;
    while (pieces.size() + 1 < n) {
        std::size_t end = text.find('\0');
        if (end == std::string_view::npos) break;
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.emplace_back(text);
    pieces.resize(n);
    return pieces;
}

// A check of a property the code promises; aborts so that the fuzzer reports it.
#define FUZZ_CHECK(condition)                                                              \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (false)

}  // namespace fuzzing
