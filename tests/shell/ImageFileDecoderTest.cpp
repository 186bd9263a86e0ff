// Decoding pictures at the size wanted: scaled decoding, and the bad input a
// preview meets (corrupt, truncated, absurd headers, fifos, non-images).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <chrono>
#include <filesystem>
#include <zlib.h>

#include "FifoUnblocker.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "shell/ImageFileDecoder.h"

using namespace quorvane;
using testing_support::WriteFileBytes;

namespace {

// Encodes an image into memory in the given Qt format and returns the encoded bytes, so tests can
// write real files of any size.
std::string Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// A fixed seed gives the same pixels every run. The top byte is forced on, so every pixel is
// opaque.
QImage Noise(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, random.generate() | 0xff000000u);
    return image;
}

// The zlib crc32 starting from 0, which is the checksum each PNG chunk carries over its type and
// data.
std::uint32_t Crc(const std::string& bytes) {
    return std::uint32_t(::crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

// Writes the most significant byte first; for example, 13 becomes the bytes 00 00 00 0D.
std::string BigEndian(std::uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// A well-formed PNG start whose header claims width × height pixels.
std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
    // The IHDR chunk's data is 13 bytes: 4 for width, 4 for height and 5 more. It is followed by
    // an empty IEND chunk. With no pixel data present, only the size the header claims could make
    // decoding expensive.
    std::string header = "IHDR" + BigEndian(width) + BigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
    std::string iend = "IEND";
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + header + BigEndian(Crc(header)) + BigEndian(0) + iend +
           BigEndian(Crc(iend));
}

class ImageFileDecoderTest : public ::testing::Test {
protected:
    std::string Put(const std::string& name, const std::string& bytes) {
        std::string path = testing_support::CurrentTestRoot() + "/" + name;
        WriteFileBytes(path, bytes);
        return path;
    }
};

}  // namespace

// The longest side is scaled to at most maxSide, keeping the aspect ratio. For example, 2000×1000
// at 256 gives 256×128; 300×900 gives height 256 and width 300·256/900 = 85.3, so 85. A 40×30
// picture stays as it is.
TEST_F(ImageFileDecoderTest, PicturesComeAtMostAsLargeAsWantedAndNeverEnlarged) {
    struct Case {
        const char* name;
        const char* format;
        QSize size;
        int maxSide;
        QSize decoded;
    };
    const Case cases[] = {
        {"wide.jpg", "JPEG", {2000, 1000}, 256, {256, 128}},  // decoded straight at the smaller size
        {"tall.png", "PNG", {300, 900}, 256, {85, 256}},
        {"small.png", "PNG", {40, 30}, 256, {40, 30}},
        {"noext", "PNG", {512, 512}, 128, {128, 128}},  // found by its contents, not its name
    };
    for (const Case& c : cases) {
        DecodedImage decoded = DecodeImageFile(Put(c.name, Encoded(Noise(c.size.width(), c.size.height()), c.format)), c.maxSide);
        EXPECT_EQ(decoded.outcome, DecodeOutcome::Decoded) << c.name;
        EXPECT_EQ(decoded.image.size(), c.decoded) << c.name;
    }
}

TEST_F(ImageFileDecoderTest, BadInputGivesNoPictureAndNoWait) {
    std::string png = Encoded(Noise(300, 200), "PNG");
    std::string corrupt = png;
    // Flips bits every 37 bytes from offset 100 on, past the header, so the file still looks like
    // a PNG but its data is broken.
    for (std::size_t at = 100; at < corrupt.size(); at += 37) corrupt[at] = char(corrupt[at] ^ 0x5a);
    EXPECT_EQ(DecodeImageFile(Put("corrupt.png", corrupt), 256).outcome, DecodeOutcome::Refused);
    EXPECT_EQ(DecodeImageFile(Put("truncated.png", png.substr(0, png.size() / 2)), 256).outcome, DecodeOutcome::Refused);
    // Empty and non-image content give NotAnImage, while a missing file gives Refused.
    EXPECT_EQ(DecodeImageFile(Put("empty.png", ""), 256).outcome, DecodeOutcome::NotAnImage);
    EXPECT_EQ(DecodeImageFile(Put("text.png", "just some words\n"), 256).outcome, DecodeOutcome::NotAnImage);
    EXPECT_EQ(DecodeImageFile(testing_support::CurrentTestRoot() + "/missing.png", 256).outcome, DecodeOutcome::Refused);

    // A fifo without a writer is refused by the regular-file check instead of blocking the worker.
    std::string fifo = testing_support::CurrentTestRoot() + "/fifo.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    testing_support::FifoUnblocker unblocker(fifo);
    EXPECT_EQ(DecodeImageFile(fifo, 256).outcome, DecodeOutcome::Refused);
    // Unblocked staying false confirms the decoder never waited on the fifo.
    EXPECT_FALSE(unblocker.Unblocked());
}

TEST_F(ImageFileDecoderTest, AbsurdHeaderSizesAreRefusedBeforeDecoding) {
    auto started = std::chrono::steady_clock::now();
    // The claims are 10^10 pixels, and then a single dimension near 2^31. Both must be refused
    // from the header alone, well within the time bound.
    EXPECT_EQ(DecodeImageFile(Put("huge.png", PngClaiming(100000, 100000)), 256).outcome, DecodeOutcome::Refused);
    EXPECT_EQ(DecodeImageFile(Put("huge2.png", PngClaiming(0x7fffffff, 1)), 256).outcome, DecodeOutcome::Refused);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // The limit is what refuses: the same check turns away a real picture above a smaller one.
    std::string real = Put("real.png", Encoded(Noise(100, 100), "PNG"));
    // The third argument is a pixel limit, and it is inclusive: 100×100 = 10000 passes at a limit
    // of 10000 and is refused at 9999.
    EXPECT_EQ(DecodeImageFile(real, 256, 100 * 100).outcome, DecodeOutcome::Decoded);
    EXPECT_EQ(DecodeImageFile(real, 256, 100 * 100 - 1).outcome, DecodeOutcome::Refused);
}
