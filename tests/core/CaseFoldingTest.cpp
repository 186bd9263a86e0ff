/*
 * Checks case-insensitive handling of UTF-8 text. CompareFolded and EqualsFolded must match
 * letters of either case, including non-ASCII ones, while stray bytes equal only themselves.
 * CharacterCount counts each invalid byte as one character. The last test feeds random strings
 * built from fixed pieces, stray bytes among them, through both FoldKey and CompareFolded, and
 * requires them to order each pair the same way.
 */
#include "core/CaseFolding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace quorvane {
namespace {

// Reduces a comparison to -1, 0 or 1, because string::compare and CompareFolded need only agree in
// sign.
int Sign(int value) { return (value > 0) - (value < 0); }

TEST(CaseFolding, ComparesCharacterByCharacterIgnoringCase) {
    EXPECT_EQ(CompareFolded("Readme.TXT", "readme.txt"), 0);
    EXPECT_LT(CompareFolded("a", "B"), 0);
    EXPECT_LT(CompareFolded("ab", "abc"), 0);
    EXPECT_EQ(CompareFolded("\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"), 0);  // ÉTÉ / été
    EXPECT_NE(CompareFolded("\xFF", "\xFE"), 0);                             // stray bytes equal only themselves
    EXPECT_GT(CompareFolded("\xFF", "\xF4\x8F\xBF\xBF"), 0);                 // and sort after every character
    EXPECT_TRUE(EqualsFolded("\xE2\x84\xAA", "K"));                          // KELVIN SIGN
}

TEST(CaseFolding, CountsCharactersWithStrayBytesAsOneEach) {
    EXPECT_EQ(CharacterCount(""), 0u);
    EXPECT_EQ(CharacterCount("a\xC3\xA9z"), 3u);
    EXPECT_EQ(CharacterCount("a\xE2\x82z"), 4u);           // truncated sequence: two stray bytes
    EXPECT_EQ(CharacterCount("\xED\xA0\x80"), 3u);         // an encoded surrogate is not a character
    EXPECT_EQ(CharacterCount("\xC0\x80"), 2u);             // nor an overlong form
    EXPECT_EQ(CharacterCount("\xF0\x9F\x98\x80"), 1u);
}

TEST(CaseFolding, KeyOrderIsTheOrderOfComparison) {
    const std::vector<std::string> pieces{"a", "B", "z", "_", "\xC3\xA9", "\xC3\x89", "\xFF", "\xC3", "\xE2\x84\xAA",
                                          "\xF0\x9F\x98\x80", "\x7F"};
    // A fixed seed makes every run test the same 20000 pairs, so a failing pair repeats. Each
    // string has 0 to 4 pieces, so empty strings are included.
    std::mt19937 random(7);
    auto make = [&] {
        std::string text;
        for (unsigned i = random() % 5; i > 0; --i) text += pieces[random() % pieces.size()];
        return text;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string a = make(), b = make();
        ASSERT_EQ(Sign(FoldKey(a).compare(FoldKey(b))), Sign(CompareFolded(a, b))) << a << " / " << b;
    }
}

}  // namespace
}  // namespace quorvane
