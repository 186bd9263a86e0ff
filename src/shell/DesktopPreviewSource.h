#pragma once
// Previews the way this desktop makes them: a fresh thumbnail of the shared
// cache when there is one; else the image decoded at the wanted size by Qt's
// readers; else the picture of the installed thumbnailer for the file's type.
// What is made is stored in the shared cache, so other programs reuse it.
#include <memory>

#include "shell/DesktopThumbnailers.h"
#include "shell/PreviewSource.h"
#include "shell/ThumbnailCache.h"

namespace quorvane {

class DesktopPreviewSource : public PreviewSource {
public:
    DesktopPreviewSource(ThumbnailCache cache, std::shared_ptr<const DesktopThumbnailers> thumbnailers);
    // The user's cache and the installed thumbnailers.
    DesktopPreviewSource();

    std::optional<PreviewPixels> Preview(const std::string& path, int maxWidth, int maxHeight) override;
    // The same as a picture: at most the cache size that covers the larger of maxWidth and maxHeight.
    QImage Picture(const std::string& path, int wanted);

private:
    ThumbnailCache cache_;
    std::shared_ptr<const DesktopThumbnailers> thumbnailers_;
};

PreviewPixels PixelsOf(const QImage& image);

}  // namespace quorvane
