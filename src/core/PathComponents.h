#pragma once
// The non-empty "/"-separated components of a path, in order: repeated and
// trailing slashes give no empty components.
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

inline std::vector<std::string> PathComponents(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace quorvane
