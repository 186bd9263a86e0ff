#include "panes/MirrorBrowsing.h"

#include <vector>

#include "core/PathComponents.h"

namespace quorvane {
namespace {

std::string Joined(const std::vector<std::string>& parts, std::size_t count) {
    std::string path;
    for (std::size_t index = 0; index < count; ++index) path += "/" + parts[index];
    return path.empty() ? "/" : path;
}

}  // namespace

// The common directory M of the old and the new path decides: the other pane
// drops as many trailing components as the old path had below M and then
// takes the new path's components below M.
std::optional<std::string> MirrorBrowsing::Follow(const std::string& oldPath, const std::string& newPath,
                                                  const std::string& otherPath) {
    if (oldPath == newPath) return std::nullopt;
    std::vector<std::string> from = PathComponents(oldPath), to = PathComponents(newPath), other = PathComponents(otherPath);
    std::size_t common = 0;
    while (common < from.size() && common < to.size() && from[common] == to[common]) ++common;
    std::size_t up = from.size() - common;
    if (up > other.size()) return std::nullopt;  // the other pane has not that many levels to go up
    std::vector<std::string> result(other.begin(), other.end() - static_cast<std::ptrdiff_t>(up));
    result.insert(result.end(), to.begin() + static_cast<std::ptrdiff_t>(common), to.end());
    return Joined(result, result.size());
}

}  // namespace quorvane
