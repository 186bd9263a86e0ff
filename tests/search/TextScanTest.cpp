#include "search/TextScan.h"

#include "core/CaseFolding.h"

#include <gtest/gtest.h>

#include "MemoryByteSource.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace quorvane {
namespace {

// The scan step by step: each block read after a backward seek of
// (text length - 1), every start position tried with the first-byte filter
// and then the full comparison.
int StepByStepScan(const std::string& file, const std::string& text, const TextScanOptions& options) {
    const std::size_t textLength = text.size();
    std::uint64_t remaining = file.size();
    if (remaining < textLength) return 0;
    const std::size_t blockSize = std::min<std::uint64_t>(32768, remaining);
    std::vector<unsigned char> block(blockSize + 1);
    std::size_t filePosition = 0;
    bool firstBlock = true;
    const auto first = static_cast<unsigned char>(text[0]);
    while (remaining > 0) {
        const std::size_t size = std::min(blockSize, file.size() - filePosition);
        std::memcpy(block.data(), file.data() + filePosition, size);
        filePosition += size;
        if (size < blockSize && size != remaining) return 0;
        remaining -= size;
        block[size] = 0;
        if (firstBlock && !options.searchNonText) {
            for (std::size_t i = 0; i < std::min<std::size_t>(50, size); ++i) {
                const unsigned char byte = block[i];
                if (!((byte >= 9 && byte <= 13) || (byte >= 32 && byte <= 127))) return 0;
            }
        }
        firstBlock = false;
        for (std::size_t p = 0; p + textLength <= size; ++p) {
            unsigned char byte = block[p];
            if (byte != first) {
                if (options.matchCase) continue;
                if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) byte ^= 0x20;
                if (byte != first) continue;
            }
            const std::string_view window(reinterpret_cast<const char*>(block.data() + p), textLength);
            const bool same = options.matchCase ? window == text : EqualsFolded(window, text);
            if (!same) continue;
            if (!options.wholeWords) return 1;
            const unsigned char before = p == 0 ? 0 : block[p - 1];
            const unsigned char after = block[p + textLength];
            if (!IsWordByte(before) && !IsWordByte(after)) return 1;
        }
        if (remaining > 0) {
            filePosition -= textLength - 1;
            remaining += textLength - 1;
        }
    }
    return 0;
}

using testing_support::MemoryByteSource;

int Scan(const std::string& file, const std::string& text, const TextScanOptions& options) {
    MemoryByteSource source(file);
    const TextMatcher matcher(text, options.matchCase, options.wholeWords);
    return static_cast<int>(ScanForText(source, file.size(), matcher, options.searchNonText, {}));
}

std::vector<TextScanOptions> AllOptions() {
    std::vector<TextScanOptions> all;
    for (int bits = 0; bits < 8; ++bits) all.push_back({(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0});
    return all;
}

std::string Describe(const TextScanOptions& options) {
    return std::string("case=") + (options.matchCase ? "1" : "0") + " words=" + (options.wholeWords ? "1" : "0") +
           " nontext=" + (options.searchNonText ? "1" : "0");
}

// Pieces that exercise the caseless rules: ASCII letters of both cases,
// word and non-word bytes, accented letters, characters folding to ASCII
// (KELVIN SIGN, LONG S) and stray bytes.
const std::vector<std::string> kPieces = {
    "a",    "b",   "k", "K", "s", "S", "_", " ", "\n", "0", "-", "\xC3\xA9", "\xC3\x89", "\xC5\xBF", "\xE2\x84\xAA",
    "\xFF", "\xC3"};

TEST(TextScan, AnswersAsTheStepByStepScanOnRandomFiles) {
    std::mt19937 random(20261212);
    const std::vector<std::size_t> sizes = {1, 7, 60, 500, 32767, 32768, 32769, 32800, 65530, 65600, 98400};
    for (int round = 0; round < 160; ++round) {
        const std::size_t size = sizes[random() % sizes.size()] + random() % 3;
        const bool textStart = random() % 2 == 0;
        std::string file;
        while (file.size() < size) {
            const std::string& piece = kPieces[random() % (textStart && file.size() < 60 ? 11 : kPieces.size())];
            file += piece;
        }
        file.resize(size);
        // Texts taken from the file, most often around a block boundary,
        // with some letters' case flipped; and some random ones.
        for (int t = 0; t < 6; ++t) {
            const std::size_t length = 1 + random() % 7;
            if (length > file.size()) continue;
            std::size_t at = random() % (file.size() - length + 1);
            if (t % 2 == 0 && file.size() > 32768)
                at = std::min(file.size() - length, 32768 - length + random() % (2 * length));
            std::string text = file.substr(at, length);
            if (t == 5) {
                text.clear();
                for (std::size_t i = 0; i < length; ++i) text += kPieces[random() % kPieces.size()];
            }
            for (char& c : text) {
                if (random() % 3 == 0 && ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')) c ^= 0x20;
            }
            if (text.empty()) continue;
            for (const TextScanOptions& options : AllOptions()) {
                ASSERT_EQ(Scan(file, text, options), StepByStepScan(file, text, options))
                    << "round " << round << " size " << file.size() << " text at " << at << " " << Describe(options);
            }
        }
    }
}

TEST(TextScan, FindsTextsAtAndAcrossBlockBoundaries) {
    const TextScanOptions plain{true, false, false};
    const TextScanOptions words{false, true, false};
    std::string file(70000, 'x');
    file.replace(32766, 6, "needle");  // straddles the first boundary
    EXPECT_EQ(Scan(file, "needle", plain), 1);
    EXPECT_EQ(Scan(file, "needle", words), 0);  // word bytes touch it

    // The second block starts 4 bytes before the first one ends: a word there
    // has the block's start before it, which counts as a non-word byte,
    // though an "x" precedes it in the file.
    std::string atBlockStart(70000, 'x');
    atBlockStart.replace(32768 - 4, 6, "word. ");
    EXPECT_EQ(Scan(atBlockStart, "word.", words), 1);
    EXPECT_EQ(StepByStepScan(atBlockStart, "word.", words), 1);
    atBlockStart[32768 - 4 + 5] = 'x';  // no longer followed by a non-word byte
    EXPECT_EQ(Scan(atBlockStart, "word.", words), 0);
}

TEST(TextScan, AppliesTheTextTestCaseAndWordRules) {
    struct Case {
        std::string file, text;
        TextScanOptions options;
        int expected;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBFplain text", "text", {}, 0},                    // byte-order mark: non-text
        {"\xEF\xBB\xBFplain text", "text", {false, false, true}, 1},  // unless non-text files are searched
        {"caf\xC3\xA9 au lait", "lait", {}, 0},                       // accented letter in the first 50 bytes
        {std::string(60, ' ') + "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", {}, 1},  // past them: found, caselessly
        {"abc", "abcd", {false, false, true}, 0},                                  // shorter than the text
        {"x = 1+2;", "+2", {}, 1},                                                 // caseless, first byte not a letter
        {"Hello", "hello", {true, false, false}, 0},
        {"Hello", "hELLO", {}, 1},
        {"say hello_world", "hello", {false, true, false}, 0},  // "_" is a word byte
        {"hello", "hello", {false, true, false}, 1},            // whole file is the word
        {"(hello)", "hello", {false, true, false}, 1},
        {"2hello", "hello", {false, true, false}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Scan(c.file, c.text, c.options), c.expected) << c.file << " / " << c.text;
        EXPECT_EQ(StepByStepScan(c.file, c.text, c.options), c.expected) << c.file << " / " << c.text;
    }
}

TEST(TextScan, CancelledBeforeTheNextBlockAndShortReadsAreNotFound) {
    std::string file(100000, 'a');
    file += "needle";
    int checks = 0;
    MemoryByteSource source(file);
    const TextMatcher matcher("needle", true, false);
    EXPECT_EQ(ScanForText(source, file.size(), matcher, false, [&] { return ++checks == 2; }), ScanResult::Cancelled);
    EXPECT_EQ(checks, 2);

    MemoryByteSource shrunk(file, 50000);  // the file got shorter after its length was taken
    EXPECT_EQ(ScanForText(shrunk, file.size(), matcher, false, {}), ScanResult::NotFound);
    EXPECT_EQ(Scan(file, "", {}), 0);
}

}  // namespace
}  // namespace quorvane
