/*
 * Checks the hex dump, whose lines each hold up to 16 bytes. The hex part is grouped in fours,
 * with an extra space between groups, and padded to 52 columns. Then come the bytes as characters,
 * where 0x20 and 0x7F appear as themselves and control bytes and bytes from 0x80 up appear as '.'.
 * Lines end in CRLF by default or LF on request. Whole-file conversion must equal those lines
 * joined, step the scripted port's progress and polls, and leave nothing on empty, missing, folder
 * or aborted input.
 */
#include "editor/HexDump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "ScriptedUserPort.h"
#include "TemporaryHome.h"

namespace quorvane {
namespace {

// Builds one dump line with the default ending.
std::string LineOf(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    AppendHexDumpLine(out, bytes.data(), bytes.size());
    return out;
}

// Writes the bytes in binary mode under the test root and returns the path.
std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = testing_support::CurrentTestRoot() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// For example, 'A' gives "41" padded to 52 columns, then "A" and CRLF: 52 + 1 + 2 = 55.
TEST(HexDumpLine, FollowsTheColumnLayout) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string line;
    };
    const Case cases[] = {
        {{'A'}, "41" + std::string(50, ' ') + "A\r\n"},
        {{0x00, 0x1F, 0x20, 0x7F, 0x80, 0xFF},
         "00 1F 20 7F  80 FF " + std::string(52 - 19, ' ') + ".. \x7F..\r\n"},
        {{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'},
         "30 31 32 33  34 35 36 37  38 39 61 62  63 64 65 66  0123456789abcdef\r\n"},
        {{0xDE, 0xAD, 0xBE, 0xEF, 0x0A},
         "DE AD BE EF  0A " + std::string(52 - 16, ' ') + ".....\r\n"},
    };
    for (const Case& c : cases) {
        const std::string line = LineOf(c.bytes);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(line.size(), kHexDumpHexPartLength + c.bytes.size() + 2);
    }
    EXPECT_EQ(LineOf(std::vector<std::uint8_t>(16, 0x41)).size(), kHexDumpFullLineLength);
}

TEST(HexDumpLine, LineFeedEndsForTheControl) {
    const std::vector<std::uint8_t> bytes{'h', 'i'};
    std::string line;
    AppendHexDumpLine(line, bytes.data(), bytes.size(), HexDumpLineEnd::Lf);
    EXPECT_EQ(line, "68 69 " + std::string(46, ' ') + "hi\n");
    // 17 bytes make one full LF line of 69 and a one-byte line of 52 + 1 + 1. With CRLF the
    // lengths are 70 and 52 + 1 + 2.
    EXPECT_EQ(HexDumpTextLength(17, HexDumpLineEnd::Lf), 69u + 52u + 1u + 1u);
    EXPECT_EQ(HexDumpTextLength(17), 70u + 52u + 1u + 2u);
}

// The text is line × 16 in hex with at least six digits, for example 0xABCDE becomes 0xABCDE0.
TEST(HexDumpLine, OffsetTextIsTheLineTimesSixteen) {
    EXPECT_EQ(HexDumpOffsetText(0), "Off=0x000000");
    EXPECT_EQ(HexDumpOffsetText(1), "Off=0x000010");
    EXPECT_EQ(HexDumpOffsetText(0xABCDE), "Off=0xABCDE0");
    EXPECT_EQ(HexDumpOffsetText(0x1000000), "Off=0x10000000");  // widens beyond six digits
}

TEST(HexDumpConversion, SplitsFilesIntoSixteenByteLines) {
    testing_support::ScriptedUserPort port;
    // Sizes span exactly one line, one byte over a line, and multi-line files. Byte i is i × 7
    // truncated to a char, so many byte values occur.
    for (std::size_t size : {std::size_t{16}, std::size_t{17}, std::size_t{16385}, std::size_t{40000}}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7);
        const HexDumpResult result = ConvertFileToHexDump(WriteFile("f.bin", bytes), port);
        ASSERT_EQ(result.status, HexDumpStatus::Converted);
        EXPECT_EQ(result.text.size(), HexDumpTextLength(size));

        std::string expected;
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        for (std::size_t at = 0; at < size; at += 16) AppendHexDumpLine(expected, data + at, std::min<std::size_t>(16, size - at));
        EXPECT_EQ(result.text, expected) << size;
    }
    EXPECT_EQ(port.progressTexts.front(), "Converting... (ESC to abort)");
    // Each of the four conversions ends its progress once and leaves the wait depth at 0.
    EXPECT_EQ(port.progressEnds, 4);
    EXPECT_EQ(port.waitDepth, 0);
}

TEST(HexDumpConversion, StepsProgressOncePerTenthAndPollsPerLine) {
    testing_support::ScriptedUserPort port;
    // 1600 bytes are 100 lines, so there is one poll per line and nine or ten steps, one per
    // tenth.
    const HexDumpResult result = ConvertFileToHexDump(WriteFile("f.bin", std::string(1600, 'x')), port);
    ASSERT_EQ(result.status, HexDumpStatus::Converted);
    EXPECT_EQ(port.polls, 100);
    EXPECT_GE(port.steps, 9);
    EXPECT_LE(port.steps, 10);
}

TEST(HexDumpConversion, EmptyMissingAndAbortedLeaveNothing) {
    testing_support::ScriptedUserPort port;
    EXPECT_EQ(ConvertFileToHexDump(WriteFile("empty", ""), port).status, HexDumpStatus::NothingToConvert);
    EXPECT_EQ(ConvertFileToHexDump(testing_support::CurrentTestRoot() + "/missing", port).status,
              HexDumpStatus::NothingToConvert);
    EXPECT_EQ(ConvertFileToHexDump(testing_support::CurrentTestRoot(), port).status,
              HexDumpStatus::NothingToConvert);  // a folder
    EXPECT_TRUE(port.progressTexts.empty());

    // 100000 bytes are 6250 lines. Esc at poll 500 aborts with no text after exactly 500 polls and
    // one progress end.
    port.escapeAfterPolls = 500;
    const HexDumpResult aborted = ConvertFileToHexDump(WriteFile("big", std::string(100000, 'x')), port);
    EXPECT_EQ(aborted.status, HexDumpStatus::Aborted);
    EXPECT_TRUE(aborted.text.empty());
    EXPECT_EQ(port.polls, 500);
    EXPECT_EQ(port.progressEnds, 1);
}

}  // namespace
}  // namespace quorvane
