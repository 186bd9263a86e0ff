#pragma once
// Decodes an image file at the size it is wanted: the header is read first,
// an absurd size is refused before anything is allocated, and formats that
// can (JPEG) decode straight at the smaller size. The file is opened by the
// regular-file check, so a fifo or device never blocks the caller.
#include <QImage>
#include <cstdint>
#include <string>

namespace quorvane {

// 256 megapixels: beyond any camera; a header claiming more is a fault or an attack.
inline constexpr std::uint64_t kMaxImagePixels = 256ull << 20;

enum class DecodeOutcome {
    Decoded,
    NotAnImage,  // no image reader knows the contents
    Refused,     // unreadable, corrupt, truncated or too large
};

struct DecodedImage {
    DecodeOutcome outcome = DecodeOutcome::Refused;
    QImage image;  // at most maxSide × maxSide, its aspect kept; never enlarged
};

DecodedImage DecodeImageFile(const std::string& path, int maxSide, std::uint64_t maxPixels = kMaxImagePixels);

// The size of width × height fitted inside a square of side maxSide (unchanged when it fits).
QSize FitInsideSquare(QSize size, int maxSide);

}  // namespace quorvane
