/*
 * Tests the visual filter: how comma-separated pattern text is trimmed and split, the fallback to
 * "*" for stored text, and how inclusions and "-" exclusions decide a match regardless of case.
 * Folders are always shown whatever the patterns say. A typed location is split into a folder part
 * and a filter part, and a wildcard in a folder element gets it rejected.
 */
#include "panes/VisualFilter.h"

#include <gtest/gtest.h>

#include <ostream>

#include "PrintableBytes.h"

namespace quorvane {
namespace {

// Text() joins the kept pieces with bare commas. Text with no pieces gives an empty result from
// both ParsePatterns and Parse, which is what the loop checks.
TEST(ParsePatterns, TrimsBlanksAndDropsEmptyPieces) {
    EXPECT_EQ(VisualFilter::Parse("  *.log , ,*.ini ")->Text(), "*.log,*.ini");
    EXPECT_EQ(VisualFilter::Parse("\t-*.bak\t")->Text(), "-*.bak");
    EXPECT_EQ(VisualFilter::Parse("a b.txt")->Text(), "a b.txt");  // blanks inside a pattern stay
    EXPECT_EQ(*ParsePatterns("x,,y,"), (std::vector<std::string>{"x", "y"}));
    for (const char* nothing : {"", " ", ",", " , \t,", "\t"}) {
        EXPECT_FALSE(ParsePatterns(nothing)) << "'" << nothing << "'";
        EXPECT_FALSE(VisualFilter::Parse(nothing)) << "'" << nothing << "'";
    }
}

// Unlike Parse, FromStored always yields a filter, and text without patterns becomes "*". A
// default-built filter, like a stored " * ", counts as showing everything.
TEST(VisualFilter, StoredTextFallsBackToEverything) {
    EXPECT_EQ(VisualFilter::FromStored("").Text(), "*");
    EXPECT_EQ(VisualFilter::FromStored(" , ").Text(), "*");
    EXPECT_EQ(VisualFilter::FromStored(" *.cpp").Text(), "*.cpp");
    EXPECT_TRUE(VisualFilter().IsEverything());
    EXPECT_TRUE(VisualFilter::FromStored(" * ").IsEverything());
}

struct FilterCase {
    const char* filter;
    const char* name;
    bool matches;
};

// Names the case in test lists; without it they show the struct's raw bytes, pointers included.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << testing_support::MatchCaseText(c.filter, c.name, c.matches); }

// Each case's filter text must parse, since the result is dereferenced without a check.
class FilterCases : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterCases, AppliesInclusionsAndExclusions) {
    const FilterCase& c = GetParam();
    EXPECT_EQ(VisualFilter::Parse(c.filter)->Matches(c.name), c.matches) << c.filter << " / " << c.name;
}

// A name passes when some inclusion matches, or when there are no inclusions, and no exclusion
// matches. Case is ignored, so notes.BAK and Test_x.cpp are both excluded. A lone "-" excludes
// only the empty name.
INSTANTIATE_TEST_SUITE_P(
    Rules, FilterCases,
    ::testing::Values(FilterCase{"-*.bak", "notes.txt", true}, FilterCase{"-*.bak", "notes.BAK", false},
                      FilterCase{"*.log,-x*", "a.log", true}, FilterCase{"*.log,-x*", "x.log", false},
                      FilterCase{"*.log,-x*", "a.txt", false}, FilterCase{"*.cpp,*.h,-test*", "main.cpp", true},
                      FilterCase{"*.cpp,*.h,-test*", "view.H", true}, FilterCase{"*.cpp,*.h,-test*", "Test_x.cpp", false},
                      FilterCase{"*.cpp,*.h,-test*", "notes.txt", false},
                      // an exclusion rejects whatever its place, even after an inclusion matched
                      FilterCase{"-test*,*.cpp", "test.cpp", false}, FilterCase{"*.cpp,-test*", "test.cpp", false},
                      FilterCase{"-a*,-b*", "c", true}, FilterCase{"-a*,-b*", "b", false},
                      FilterCase{"-", "", false}, FilterCase{"-", "x", true}));

// For folders Shows returns true even when an exclusion matches or no inclusion does. For files it
// follows the patterns.
TEST(VisualFilter, NeverHidesFolders) {
    const VisualFilter filter = *VisualFilter::Parse("*.cpp,-src*");
    EXPECT_TRUE(filter.Shows("src", true));
    EXPECT_TRUE(filter.Shows("docs", true));
    EXPECT_FALSE(filter.Shows("docs", false));
    EXPECT_FALSE(filter.Shows("src.cpp", false));
    EXPECT_TRUE(filter.Shows("main.cpp", false));
}

// The folder part keeps its trailing slash. A wildcard in the last element makes a filter, while a
// wildcard in an earlier element makes the location Rejected but still fills both parts. With no
// filter, both parts stay empty.
TEST(SplitFilterLocation, SeparatesFolderAndFilter) {
    using Kind = FilterLocation::Kind;
    struct Case {
        const char* text;
        Kind kind;
        const char* folder;
        const char* filter;
    } cases[] = {
        {"/home/u/src", Kind::NoFilter, "", ""},
        {"*.cpp", Kind::Filter, "", "*.cpp"},
        {"/home/u/src/*.cpp,*.h,-test*", Kind::Filter, "/home/u/src/", "*.cpp,*.h,-test*"},
        {"~/notes/a?.txt", Kind::Filter, "~/notes/", "a?.txt"},
        {"/home/*/src/*.cpp", Kind::Rejected, "/home/*/src/", "*.cpp"},
        {"/home/u*/src", Kind::NoFilter, "", ""},  // no wildcard in the last element: an ordinary location
    };
    for (const Case& c : cases) {
        const FilterLocation location = SplitFilterLocation(c.text);
        EXPECT_EQ(location.kind, c.kind) << c.text;
        EXPECT_EQ(location.folder, c.folder) << c.text;
        EXPECT_EQ(location.filter, c.filter) << c.text;
    }
}

}  // namespace
}  // namespace quorvane
