/*
 * Makes preview pixels for a file. Preview checks the bounds and asks Picture for an image.
 * Picture tries the shared thumbnail cache (keyed by path, modification seconds and wanted size),
 * then the image decoder, then a thumbnailer, and stores what it makes. Preview then scales the
 * image down to fit and copies it into packed ARGB rows.
 */
#include "shell/DesktopPreviewSource.h"

#include <sys/stat.h>

#include <QImageReader>
#include <cstring>

#include "shell/ImageFileDecoder.h"

namespace quorvane {

// True as soon as Qt reports any format outside these seven.
bool ImageFormatPluginPresent() {
    // Qt reads these without any plug-in; a plug-in adds JPEG, GIF, WebP and the others.
    static const QList<QByteArray> kBuiltIn = {"bmp", "pbm", "pgm", "png", "ppm", "xbm", "xpm"};
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        if (!kBuiltIn.contains(format)) return true;
    return false;
}

// Rows are copied one by one into a tightly packed buffer. For a 3 × 2 image that is 6 values,
// with 12 bytes per row.
PreviewPixels PixelsOf(const QImage& image) {
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    PreviewPixels pixels{argb.width(), argb.height(), {}};
    pixels.argb.resize(std::size_t(argb.width()) * std::size_t(argb.height()));
    for (int row = 0; row < argb.height(); ++row)
        std::memcpy(pixels.argb.data() + std::size_t(row) * argb.width(), argb.constScanLine(row),
                    std::size_t(argb.width()) * 4);
    return pixels;
}

DesktopPreviewSource::DesktopPreviewSource(ThumbnailCache cache, std::shared_ptr<const DesktopThumbnailers> thumbnailers)
    : cache_(std::move(cache)), thumbnailers_(std::move(thumbnailers)) {}

DesktopPreviewSource::DesktopPreviewSource()
    : DesktopPreviewSource(ThumbnailCache(), std::make_shared<const DesktopThumbnailers>()) {}

std::optional<PreviewPixels> DesktopPreviewSource::Preview(const std::string& path, int maxWidth, int maxHeight) {
    if (maxWidth <= 0 || maxHeight <= 0) return std::nullopt;
    // The larger bound picks the cache size: a 200 × 100 box asks for 200.
    QImage picture = Picture(path, std::max(maxWidth, maxHeight));
    if (picture.isNull()) return std::nullopt;
    // Pictures are only scaled down. A smaller one keeps its own size.
    if (picture.width() > maxWidth || picture.height() > maxHeight)
        picture = picture.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return PixelsOf(picture);
}

QImage DesktopPreviewSource::Picture(const std::string& path, int wanted) {
    struct stat status;
    // Only absolute paths of regular files are previewed.
    if (path.empty() || path[0] != '/' || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    std::int64_t mtime = status.st_mtim.tv_sec;
    if (std::optional<QImage> cached = cache_.LookUp(path, mtime, wanted)) return *cached;
    const ThumbnailSize& size = ThumbnailCache::SizeFor(wanted);
    DecodedImage made = DecodeImageFile(path, size.pixels);
    // The thumbnailer is tried only when the decoder reports NotAnImage, not when decoding an
    // image failed.
    if (made.outcome == DecodeOutcome::NotAnImage && thumbnailers_)
        made = thumbnailers_->Make(path, ThumbnailCache::FileUri(path), size.pixels);
    if (made.outcome != DecodeOutcome::Decoded) return {};
    // A cache that cannot be written only costs the next preview its time.
    if (!cache_.Holds(path)) cache_.Store(made.image, size, path, mtime, std::uint64_t(status.st_size));
    return made.image;
}

}  // namespace quorvane
