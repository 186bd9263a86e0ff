/*
 * Tests whole-name wildcard matching with only "*" and "?" as special characters and case folded
 * character by character. Brackets are literal, a valid UTF-8 sequence counts as one character and
 * each stray byte as one more. Fixed ASCII and UTF-8 cases pin the rules. A brute-force reference
 * matcher is run against the real one on random patterns and names, and a pattern with many stars
 * on a long name checks that matching does not blow up.
 */
#include "panes/WildcardMatcher.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "PrintableBytes.h"
#include "core/CaseFolding.h"

namespace quorvane {
namespace {

struct WildcardCase {
    const char* pattern;
    const char* name;
    bool matches;
};

// Names the case in test lists; without it they show the struct's raw bytes, pointers included.
void PrintTo(const WildcardCase& c, std::ostream* os) { *os << testing_support::MatchCaseText(c.pattern, c.name, c.matches); }

class WildcardCases : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardCases, MatchesWholeNameIgnoringCase) {
    const WildcardCase& c = GetParam();
    EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << "pattern '" << c.pattern << "' name '" << c.name << "'";
}

// "*.*" needs a real dot, "[ab]" matches only the literal text in either case, and an empty
// pattern matches only an empty name.
INSTANTIATE_TEST_SUITE_P(
    Ascii, WildcardCases,
    ::testing::Values(WildcardCase{"*.txt", "README", false}, WildcardCase{"*.txt", "a.TXT", true},
                      WildcardCase{"a?b", "ab", false}, WildcardCase{"a?b", "aXb", true}, WildcardCase{"a*", "A", true},
                      WildcardCase{"*.*", "README", false}, WildcardCase{"*.*", "a.b", true}, WildcardCase{"*", "", true},
                      WildcardCase{"", "", true}, WildcardCase{"", "a", false}, WildcardCase{"abc", "ABC", true},
                      WildcardCase{"abc", "abcd", false}, WildcardCase{"abc*", "ab", false},
                      WildcardCase{"*abc", "xxABC", true}, WildcardCase{"*abc", "abcx", false},
                      WildcardCase{"a*b*c", "aXbYc", true}, WildcardCase{"a*b*c", "acb", false},
                      WildcardCase{"a*b*c", "abcbc", true}, WildcardCase{"*a*", "bab", true},
                      WildcardCase{"**a", "a", true}, WildcardCase{"a*?", "a", false}, WildcardCase{"a?*", "ab", true},
                      WildcardCase{"*?", "", false}, WildcardCase{"*ab*ab", "abab", true},
                      WildcardCase{"*aab", "aaab", true}, WildcardCase{"test*", "Test.cpp", true},
                      WildcardCase{"[ab]", "a", false}, WildcardCase{"[ab]", "[AB]", true}));

// Folding is one character to one character: Kelvin sign and final sigma fold, but "ß" does not
// expand to "ss".
INSTANTIATE_TEST_SUITE_P(
    Utf8, WildcardCases,
    ::testing::Values(
        WildcardCase{"?", "\xC3\xA9", true},                  // "é" is one character
        WildcardCase{"??", "\xC3\xA9", false},
        WildcardCase{"?", "\xFF", true},                      // a stray byte is one character
        WildcardCase{"??", "\xC3", false},                    // a truncated sequence: one byte, one character
        WildcardCase{"a?c", "a\xE2\x82" "c", false},           // two stray bytes are two characters
        WildcardCase{"a??c", "a\xE2\x82" "c", true},
        WildcardCase{"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", true},      // "ÉTÉ" / "été"
        WildcardCase{"*.\xCE\xA3", "x.\xCF\x82", true},       // final sigma folds like capital sigma
        WildcardCase{"*k", "x\xE2\x84\xAA", true},            // KELVIN SIGN folds to "k"
        WildcardCase{"k*", "\xE2\x84\xAAx", true},
        WildcardCase{"k", "\xE2\x84\xAA", true},
        WildcardCase{"*.txt", "\xC3\xA9t\xC3\xA9.TXT", true},
        WildcardCase{"ss", "\xC3\x9F", false},                // no full folding: "ß" stays one character
        WildcardCase{"*\xFF", "abc\xFF", true},
        WildcardCase{"*\xFF", "abc\xFE", false}));

// The matching rules written out as stated, step by step, over folded
// characters: the literal run, the end checks, "?" and every split at "*".
constexpr char32_t kStar = 0xFFFFFFFF;
// Both markers lie above 0x10FFFF, the largest Unicode code point.
constexpr char32_t kAnyOne = 0xFFFFFFFE;

// In patterns, "*" and "?" become the markers. In names they stay ordinary characters. Everything
// else is read through NextFoldedChar, which advances `i` past one character.
std::vector<char32_t> Characters(const std::string& text, bool pattern) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        if (pattern && text[i] == '*') {
            out.push_back(kStar);
            ++i;
        } else if (pattern && text[i] == '?') {
            out.push_back(kAnyOne);
            ++i;
        } else {
            out.push_back(NextFoldedChar(text, i));
        }
    }
    return out;
}

// The literal run is consumed first. When both sequences end together the match succeeds. When
// only the name is used up, only stars may remain in the pattern. When only the pattern is used
// up, the match fails. "?" consumes exactly one name character, and "*" tries every length it
// could swallow.
bool ReferenceMatch(const std::vector<char32_t>& pattern, std::size_t p, const std::vector<char32_t>& name, std::size_t n) {
    while (p < pattern.size() && pattern[p] != kStar && pattern[p] != kAnyOne) {
        if (n == name.size() || pattern[p] != name[n]) return false;
        ++p;
        ++n;
    }
    if (p == pattern.size() && n == name.size()) return true;
    if (n == name.size()) {
        while (p < pattern.size() && pattern[p] == kStar) ++p;
        return p == pattern.size();
    }
    if (p == pattern.size()) return false;
    if (pattern[p] == kAnyOne) return ReferenceMatch(pattern, p + 1, name, n + 1);
    const std::size_t rest = p + 1;
    // `a - s` is the least number of name characters the rest of the pattern needs, so a star can
    // take at most `b - (a - s)`. For "*ab" against "xab": a = 2, s = 0 and b = 3, so offsets 0
    // and 1 are tried, and offset 1 matches. The sizes are signed so that a negative bound skips
    // the loop and the star fails.
    const long a = static_cast<long>(pattern.size() - rest);
    const long s = static_cast<long>(std::count(pattern.begin() + static_cast<long>(rest), pattern.end(), kStar));
    const long b = static_cast<long>(name.size() - n);
    for (long offset = 0; offset <= b - (a - s); ++offset)
        if (ReferenceMatch(pattern, rest, name, n + static_cast<std::size_t>(offset))) return true;
    return false;
}

// The fixed seed makes a failing round reproduce. The pieces mix case pairs, é and É, a stray
// byte, a truncated sequence and the Kelvin sign, and "*" appears twice to make stars more
// frequent. The ASSERT stops at the first disagreement and prints both strings.
TEST(WildcardMatcher, AgreesWithTheStepwiseRulesOnRandomInput) {
    const std::vector<std::string> patternPieces{"a", "b", "A", ".", "*", "*", "?", "\xC3\xA9", "\xC3\x89", "\xFF", "k"};
    const std::vector<std::string> namePieces{"a", "b", "B", ".", "\xC3\xA9", "\xC3\x89", "\xFF", "\xC3", "\xE2\x84\xAA"};
    std::mt19937 random(20240601);
    // Each text has between 0 and `maxLength` pieces, so empty patterns and names occur as well.
    auto make = [&](const std::vector<std::string>& pieces, int maxLength) {
        std::string text;
        const int length = static_cast<int>(random() % static_cast<unsigned>(maxLength + 1));
        for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
        return text;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string pattern = make(patternPieces, 6);
        const std::string name = make(namePieces, 8);
        const bool expected = ReferenceMatch(Characters(pattern, true), 0, Characters(name, false), 0);
        ASSERT_EQ(WildcardMatcher(pattern).Matches(name), expected) << "pattern '" << pattern << "' name '" << name << "'";
    }
}

TEST(WildcardMatcher, ManyStarsOnALongNameStayFast) {
    // Trying every split at every "*" would take ages here.
    const std::string name(5000, 'a');
    // Ten "a*" steps followed by "b" cannot match because the last character is 'a', so a naive
    // search would try every split before giving up. Eleven steps ending in "a" do match.
    EXPECT_FALSE(WildcardMatcher("*a*a*a*a*a*a*a*a*a*a*b").Matches(name));
    EXPECT_TRUE(WildcardMatcher("*a*a*a*a*a*a*a*a*a*a*a").Matches(name));
}

}  // namespace
}  // namespace quorvane
