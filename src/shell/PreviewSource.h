#pragma once
// Where the thumbnail bar's pictures come from: for a file path, a picture of
// at most the requested size, or none. Implementations are safe to call from
// several worker threads at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// 32-bit ARGB pixels (not premultiplied), row by row.
struct PreviewPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

class PreviewSource {
public:
    virtual ~PreviewSource() = default;
    virtual std::optional<PreviewPixels> Preview(const std::string& path, int maxWidth, int maxHeight) = 0;
};

// True when an image format plugin is present: without one no picture can be made.
bool ImageFormatPluginPresent();

}  // namespace quorvane
