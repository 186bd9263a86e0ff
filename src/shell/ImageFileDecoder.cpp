/*
 * Opens the file through the regular-file check and gives its descriptor to QImageReader. The
 * header's size is checked against maxPixels, and the reader is asked to decode at the size
 * FitInsideSquare gives; the result is scaled afterwards only when the reader ignored that size.
 */
#include "shell/ImageFileDecoder.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>

#include "shell/RegularFile.h"

namespace quorvane {

// Example: 4000×3000 with maxSide 256 gives scale 0.064 and so 256×192; adding 0.5 rounds each
// side, and each side is kept at least 1 pixel.
QSize FitInsideSquare(QSize size, int maxSide) {
    int longest = std::max(size.width(), size.height());
    if (longest <= maxSide) return size;
    double scale = double(maxSide) / longest;
    return QSize(std::max(1, int(size.width() * scale + 0.5)), std::max(1, int(size.height() * scale + 0.5)));
}

DecodedImage DecodeImageFile(const std::string& path, int maxSide, std::uint64_t maxPixels) {
    RegularFile file = OpenRegularFile(path, FinalLink::Follow);
    // Failures before the reader sees the contents give the default outcome, Refused.
    if (!file.IsOpen()) return {};
    QFile device;
    // DontCloseHandle leaves the descriptor with file, so QFile does not close it.
    if (!device.open(file.Fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return {};
    QImageReader reader(&device);
    reader.setAutoTransform(true);
    if (!reader.canRead()) return {DecodeOutcome::NotAnImage, {}};
    QSize size = reader.size();
    // The product is taken in 64 bits so that two large int sides cannot overflow before the
    // comparison.
    if (!size.isValid() || size.isEmpty() || std::uint64_t(size.width()) * std::uint64_t(size.height()) > maxPixels)
        return {};
    QSize fitted = FitInsideSquare(size, maxSide);
    if (fitted != size) reader.setScaledSize(fitted);
    QImage image = reader.read();
    if (image.isNull()) return {};
    // Readers that cannot scale while decoding leave it to us.
    if (std::max(image.width(), image.height()) > maxSide)
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return {DecodeOutcome::Decoded, std::move(image)};
}

}  // namespace quorvane
