// The RTF reader on hostile input (cases found by fuzzing): deep groups and
// long font names cost bounded memory, huge numbers do not overflow, and
// code points that UTF-8 cannot hold come out as U+FFFD.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "BoundedRun.h"
#include "editor/RtfReader.h"
#include "editor/TextFileFormat.h"

using namespace quorvane;

namespace {

// Joins the text of all runs and drops their formatting.
std::string TextOf(const std::vector<TextRun>& runs) {
    std::string text;
    for (const TextRun& run : runs) text += run.text;
    return text;
}

// Opens the document with a font named by 100000 'A's and selects that font. The outer group stays
// open for each case to close.
const std::string kLongFontTable = "{\\rtf1{\\fonttbl{\\f0 " + std::string(100000, 'A') + ";}}\\f0 ";

std::string Repeated(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

}  // namespace

// Each case runs under RunBounded with 200 MiB and 30 seconds. It must finish with exit code 0,
// which it gives only when the text matches.
TEST(RtfReaderTest, DeepGroupsAndLongFontNamesCostBoundedMemory) {
    struct Case {
        std::string rtf;
        std::string text;
    };
    const Case cases[] = {
        {kLongFontTable + std::string(200000, '{') + "deep" + std::string(200000, '}') + " after}", "deep after"},
        {kLongFontTable + Repeated("\\b x\\b0 y", 25000) + "}", Repeated("xy", 25000)},
        {std::string(200000, '{') + "text", "text"},
    };
    for (const Case& c : cases) {
        auto result = testing_support::RunBounded([&c] { return TextOf(RtfReader::Read(c.rtf)) == c.text ? 0 : 1; },
                                                  200L << 20, std::chrono::seconds(30));
        ASSERT_EQ(result.end, testing_support::BoundedRunEnd::Finished);
        EXPECT_EQ(result.exitCode, 0);
    }
}

// 5000 nested groups set bold around "deep", and " plain" after all of them close must not be
// bold.
TEST(RtfReaderTest, GroupsBeyondTheDepthLimitStillCloseTheirFormatting) {
    const std::string rtf = "{\\rtf1 " + std::string(5000, '{') + "\\b deep" + std::string(5000, '}') + " plain}";
    std::vector<TextRun> runs = RtfReader::Read(rtf);
    EXPECT_EQ(TextOf(runs), "deep plain");
    ASSERT_FALSE(runs.empty());
    EXPECT_FALSE(runs.back().bold);
}

TEST(RtfReaderTest, HugeFontSizeIsClampedNotWrapped) {
    // Both \fs values are far beyond any real size. The height must stay positive and no larger
    // than 32760 twips.
    for (const char* rtf : {"{\\rtf1\\fs555555556 big}", "{\\rtf1\\fs99999999999999999999 big}"}) {
        SCOPED_TRACE(rtf);
        std::vector<TextRun> runs = RtfReader::Read(rtf);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_GT(runs[0].heightTwips, 0);
        EXPECT_LE(runs[0].heightTwips, 32760);  // 1638 points, the largest size word processors offer
    }
    // A negative size gives a height of 0.
    std::vector<TextRun> negative = RtfReader::Read("{\\rtf1\\fs-20 small}");
    ASSERT_EQ(negative.size(), 1u);
    EXPECT_EQ(negative[0].heightTwips, 0);
}

TEST(RtfReaderTest, InvalidCodePointsBecomeReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        const char* rtf;
        std::string text;
    };
    // 1114112 is 0x110000, beyond Unicode. 55296 is 0xD800, a high surrogate, and 56320 is 0xDC00,
    // a low one. -10179 and -8704 are 0xD83D and 0xDE00 when written signed, a pair for U+1F600. A
    // high surrogate followed by another high becomes U+FFFD, and the second high then pairs with
    // the low to give U+10000.
    const Case cases[] = {
        {"{\\rtf1 \\u1114112?}", replacement},
        {"{\\rtf1 \\u999999999?}", replacement},
        {"{\\rtf1 \\u-70000?}", replacement},
        {"{\\rtf1 \\u55296?x}", replacement + "x"},  // lone high surrogate, then text
        {"{\\rtf1 \\u56320?}", replacement},         // lone low surrogate
        {"{\\rtf1 \\u55296?}", replacement},         // high surrogate at the end
        {"{\\rtf1 \\u55296?\\u8364?}", replacement + "\xE2\x82\xAC"},
        {"{\\rtf1 \\u55296?\\u55296?\\u56320?}", replacement + "\xF0\x90\x80\x80"},
        {"{\\rtf1 \\u-10179?\\u-8704?}", "\xF0\x9F\x98\x80"},  // a valid pair, written signed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        std::string text = TextOf(RtfReader::Read(c.rtf));
        EXPECT_EQ(text, c.text);
        EXPECT_TRUE(TextFileCodec::IsValidUtf8(text));
    }
}
