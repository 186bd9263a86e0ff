// Draws the band's two pictures and writes them as GIF files, plus a C++
// source that carries their bytes into the library. Run at build time:
//   rankvue_artwork <output folder>
// The label (60 x 16) shows three rising bars and "Rank"; the strip has 12
// cells of 19 x 16 pixels: a bar filled to ranks 0 to 10 and, in cell 11,
// the grey no-rank cell.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kPictureHeight = 16;
constexpr int kLabelWidth = 60;
constexpr int kCellWidth = 19;
constexpr int kCellCount = 12;

enum Colour : std::uint8_t { kWhite, kBlack, kFrame, kNoRankFill, kBar, kBarEdge, kInk, kLabelBack };

// Sixteen palette entries (the GIF table size in use); unused ones are black.
const std::uint8_t kPalette[16][3] = {
    {255, 255, 255}, {0, 0, 0},     {96, 96, 96},   {200, 200, 200}, {40, 170, 60}, {20, 110, 40},
    {30, 50, 120},   {236, 236, 228},
};

struct Picture {
    int width;
    int height;
    std::vector<std::uint8_t> pixels;

    Picture(int w, int h, Colour fill) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    void Set(int x, int y, Colour c) { pixels[std::size_t(y) * width + x] = c; }
    void Fill(int left, int top, int w, int h, Colour c) {
        for (int y = top; y < top + h; ++y)
            for (int x = left; x < left + w; ++x) Set(x, y, c);
    }
};

// 5 x 7 glyphs of the label's letters.
const char* const kGlyphR[7] = {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"};
const char* const kGlyphA[7] = {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"};
const char* const kGlyphN[7] = {".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#"};
const char* const kGlyphK[7] = {"#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#."};

void DrawGlyph(Picture& picture, const char* const glyph[7], int left, int top) {
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 5; ++column)
            if (glyph[row][column] == '#') picture.Set(left + column, top + row, kInk);
}

// Three bars rising to the right, standing on the text's base line.
void DrawRisingBars(Picture& picture, int left) {
    const int heights[] = {3, 5, 7};
    for (int bar = 0; bar < 3; ++bar) {
        picture.Fill(left + 4 * bar, 11 - heights[bar], 3, heights[bar], kBar);
        picture.Fill(left + 4 * bar, 10, 3, 1, kBarEdge);
    }
}

Picture DrawLabel() {
    Picture label(kLabelWidth, kPictureHeight, kLabelBack);
    DrawRisingBars(label, 9);
    const char* const* glyphs[] = {kGlyphR, kGlyphA, kGlyphN, kGlyphK};
    int left = 27;
    for (const char* const* glyph : glyphs) {
        DrawGlyph(label, glyph, left, 4);
        left += 6;
    }
    return label;
}

// Each cell: a framed 15 x 8 well; rank r fills 1.5 r pixels of it, rounded.
Picture DrawStrip() {
    constexpr int kWellWidth = kCellWidth - 4;
    Picture strip(kCellWidth * kCellCount, kPictureHeight, kWhite);
    for (int cell = 0; cell < kCellCount; ++cell) {
        const int left = cell * kCellWidth;
        strip.Fill(left + 1, 3, kWellWidth + 2, 10, kFrame);
        const bool noRank = cell == kCellCount - 1;
        strip.Fill(left + 2, 4, kWellWidth, 8, noRank ? kNoRankFill : kWhite);
        if (noRank) {
            for (int x = 0; x < 7; ++x) strip.Set(left + 6 + x, 7 + (x % 2), kFrame);  // a dash: nothing known
            continue;
        }
        const int filled = (kWellWidth * cell + 5) / 10;
        if (filled > 0) {
            strip.Fill(left + 2, 4, filled, 8, kBar);
            strip.Fill(left + 2, 11, filled, 1, kBarEdge);
        }
    }
    return strip;
}

// Writes codes of a fixed width, least significant bit first, as GIF expects.
class CodeWriter {
public:
    explicit CodeWriter(int width) : width_(width) {}
    void Put(unsigned code) {
        accumulator_ |= code << filled_;
        filled_ += width_;
        while (filled_ >= 8) {
            bytes_.push_back(std::uint8_t(accumulator_ & 0xFF));
            accumulator_ >>= 8;
            filled_ -= 8;
        }
    }
    std::vector<std::uint8_t> Finish() {
        if (filled_ > 0) bytes_.push_back(std::uint8_t(accumulator_ & 0xFF));
        return bytes_;
    }

private:
    int width_;
    unsigned accumulator_ = 0;
    int filled_ = 0;
    std::vector<std::uint8_t> bytes_;
};

// LZW without compression: every pixel is a literal code, and a clear code
// follows often enough that the decoder's table never widens the codes.
std::vector<std::uint8_t> EncodePixels(const std::vector<std::uint8_t>& pixels) {
    constexpr int kMinimumCodeSize = 4;
    constexpr unsigned kClear = 1u << kMinimumCodeSize;
    constexpr unsigned kEnd = kClear + 1;
    constexpr int kLiteralsPerClear = 10;
    CodeWriter writer(kMinimumCodeSize + 1);
    int sinceClear = kLiteralsPerClear;
    for (std::uint8_t pixel : pixels) {
        if (sinceClear == kLiteralsPerClear) {
            writer.Put(kClear);
            sinceClear = 0;
        }
        writer.Put(pixel);
        ++sinceClear;
    }
    writer.Put(kEnd);
    return writer.Finish();
}

void PutWord(std::vector<std::uint8_t>& out, int value) {
    out.push_back(std::uint8_t(value & 0xFF));
    out.push_back(std::uint8_t((value >> 8) & 0xFF));
}

std::vector<std::uint8_t> EncodeGif(const Picture& picture) {
    std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    PutWord(out, picture.width);
    PutWord(out, picture.height);
    out.insert(out.end(), {0xF3, 0x00, 0x00});  // global table of 16 colours
    for (const auto& entry : kPalette) out.insert(out.end(), entry, entry + 3);
    out.push_back(0x2C);
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, picture.width);
    PutWord(out, picture.height);
    out.push_back(0x00);
    out.push_back(4);  // minimum code size
    const std::vector<std::uint8_t> data = EncodePixels(picture.pixels);
    for (std::size_t offset = 0; offset < data.size(); offset += 255) {
        const std::size_t length = std::min<std::size_t>(255, data.size() - offset);
        out.push_back(std::uint8_t(length));
        out.insert(out.end(), data.begin() + long(offset), data.begin() + long(offset + length));
    }
    out.push_back(0x00);
    out.push_back(0x3B);
    return out;
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

std::string ByteArray(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::string text = "extern const unsigned char " + name + "[] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 16 == 0) text += "\n   ";
        text += " " + std::to_string(bytes[i]) + ",";
    }
    text += "\n};\nextern const unsigned long " + name + "Size = " + std::to_string(bytes.size()) + ";\n";
    return text;
}

bool WriteSource(const std::string& path, const std::vector<std::uint8_t>& label,
                 const std::vector<std::uint8_t>& strip) {
    std::ofstream file(path, std::ios::trunc);
    file << "// Generated by rankvue_artwork: the band's GIF pictures.\n"
         << "namespace rankvue {\n"
         << ByteArray("kRankLabelGif", label) << ByteArray("kRankStripGif", strip) << "}  // namespace rankvue\n";
    return bool(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rankvue_artwork OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::vector<std::uint8_t> label = EncodeGif(DrawLabel());
    const std::vector<std::uint8_t> strip = EncodeGif(DrawStrip());
    if (!WriteBytes(folder + "/rank_label.gif", label) || !WriteBytes(folder + "/rank_strip.gif", strip) ||
        !WriteSource(folder + "/RankArtworkData.cpp", label, strip)) {
        std::fprintf(stderr, "rankvue_artwork: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
