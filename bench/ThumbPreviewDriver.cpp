// The thumbnail bar's preview pipeline without a window: shared cache, scaled
// decoding, write-back, for timing the whole process beside ImageMagick.
//   thumb_preview_driver FILE [SIZE]             preview at SIZE × SIZE (200)
//   thumb_preview_driver --generate W H FILE.jpg a photo-like JPEG
#include <QCoreApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "shell/DesktopPreviewSource.h"

namespace {

int Generate(int width, int height, const char* path) {
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(42);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int noise = int(random() % 16);
            line[x] = qRgb((x * 255 / width + noise) & 255, (y * 255 / height + noise) & 255, ((x ^ y) & 127) + noise);
        }
    }
    if (image.save(QString::fromLocal8Bit(path), "JPEG", 90)) return 0;
    std::fprintf(stderr, "cannot write %s\n", path);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc == 5 && std::string(argv[1]) == "--generate") return Generate(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [SIZE] | --generate W H FILE.jpg\n", argv[0]);
        return 2;
    }
    int size = argc > 2 ? std::atoi(argv[2]) : 200;
    quorvane::DesktopPreviewSource source;
    std::optional<quorvane::PreviewPixels> preview = source.Preview(argv[1], size, size);
    if (!preview) return std::fprintf(stderr, "no preview\n"), 1;
    std::printf("%dx%d\n", preview->width, preview->height);
    return 0;
}
