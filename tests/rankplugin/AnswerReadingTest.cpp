// From the answer file to the cell painted: the meaningful answer line, the
// 48-byte display text, and the rank number after the last colon.
#include "rankplugin/AnswerLine.h"
#include "rankplugin/DisplayText.h"
#include "rankplugin/RankCell.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Feeds the answer to ReadAnswerLine through a stdio stream: fmemopen over a writable copy of the
// bytes, or an empty temporary file when the answer is empty, so no zero-sized memory stream is
// opened.
std::string AnswerLineOf(const std::string& answer) {
    std::string bytes = answer;
    std::FILE* file = bytes.empty() ? std::tmpfile() : fmemopen(bytes.data(), bytes.size(), "r");
    EXPECT_NE(file, nullptr);
    std::string line = rankvue::ReadAnswerLine(file);
    std::fclose(file);
    return line;
}

// The first line whose length with its line end reaches six is taken ("abcde\n" counts); with no
// such line the last line is taken. CR LF comes back as "\n", a line is cut at 4095 characters,
// and a zero byte ends a line early, so "Ra" is too short and the next line wins.
TEST(AnswerLine, ReadsTheFirstLineOfSixOrMoreCharacters) {
    struct Case {
        const char* name;
        std::string answer;
        std::string line;
    };
    const std::string longLine(5000, 'x');
    const Case cases[] = {
        {"empty answer", "", ""},
        {"rank line", "Rank_1:1:7\n", "Rank_1:1:7\n"},
        {"short first line, long second", "ok\nRank_1:1:4\nlater line\n", "Rank_1:1:4\n"},
        {"six characters with the line end", "abcde\nlonger line\n", "abcde\n"},
        {"only short lines: the last", "a\nbb\nccc", "ccc"},
        {"blank lines before the answer", "\n\n\nRank_1:1:3\n", "Rank_1:1:3\n"},
        {"CR LF counts as one line end", "abcd\r\nRank_1:1:2\r\n", "Rank_1:1:2\n"},
        {"no line end at all", "Rank_1:1:9", "Rank_1:1:9"},
        {"a line longer than the limit is cut", longLine + "\n", std::string(4095, 'x')},
        {"a zero byte shortens the line", std::string("Ra\0k_1:1:5\n", 11) + "next line\n", "next line\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(AnswerLineOf(c.answer), c.line) << c.name;
}

// At most 47 bytes are kept, so the 102-byte text keeps its first 47 'r's, and an embedded zero
// byte ends the text at "Rank".
TEST(DisplayText, KeepsFortySevenBytesAndATerminator) {
    rankvue::DisplayText text;
    EXPECT_EQ(text.Get(), "");
    text.Set(std::string(100, 'r') + ":7");
    EXPECT_EQ(text.Get(), std::string(47, 'r'));
    text.Set("...");
    EXPECT_EQ(text.Get(), "...");
    text.Set(std::string("Rank\0:1:7", 9));
    EXPECT_EQ(text.Get(), "Rank");
}

// The cell is read from the text after the last colon, skipping leading blanks and a '+'. A value
// of 0 to 10 is that cell; no colon, a negative value, more than 10 or an overflowing number gives
// 11; no digits at all gives 0, so "a:3:x" reads 0 because only "x" follows the last colon. Text
// after the number is ignored, and "-0" is 0.
TEST(RankCell, NumberAfterTheLastColon) {
    struct Case {
        const char* text;
        int cell;
    };
    const Case cases[] = {
        {"Rank_1:1:7\n", 7},      {"Rank_1:1:0\n", 0},     {"Rank_1:1:10", 10},  {":11", 11},
        {"no colon in here", 11}, {"", 11},                {"...", 11},          {"Rank:", 0},
        {"Rank:abc", 0},          {"a:3:x", 0},            {"Rank: \t5", 5},     {"Rank:+4", 4},
        {"Rank:12", 11},          {"Rank:-1", 11},         {"Rank:-0", 0},       {"Rank:99999999999999999999", 11},
        {"<html>:9</html>", 9},   {"Rank_1:1:7 trailing", 7},
    };
    for (const Case& c : cases) EXPECT_EQ(rankvue::RankCellOf(c.text), c.cell) << '"' << c.text << '"';
}

}  // namespace
