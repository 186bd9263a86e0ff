/*
 * Drives MatchBrace through a table of texts and selections, then checks the messages for its
 * outcomes. A selection that holds one brace character, with blanks around it allowed, moves to
 * its partner, or with extend grows to take in both. Only braces of the same kind are counted and
 * quotes are ignored. On failure the selection comes back as given.
 */
#include "editor/BraceMatcher.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// One row: the text and selection given, the extend flag, then the expected outcome and selection.
struct Case {
    const char16_t* text;
    std::size_t start, end;
    bool extend;
    BraceMatchOutcome outcome;
    std::size_t newStart, newEnd;
};

TEST(BraceMatcher, FindsThePartnerCountingOnlyItsOwnKind) {
    using O = BraceMatchOutcome;
    // With extend the result runs from the lesser start to the greater end: in "x ( y )" the
    // selection 1..4 and the partner at 6..7 give 1..7.
    const Case cases[] = {
        {u"a(b(c)d)e", 1, 2, false, O::Matched, 7, 8},
        {u"a(b(c)d)e", 1, 2, true, O::Matched, 1, 8},
        {u"a(b(c)d)e", 7, 8, false, O::Matched, 1, 2},
        {u"a(b(c)d)e", 7, 8, true, O::Matched, 1, 8},
        {u"a(b(c)d)e", 5, 6, false, O::Matched, 3, 4},
        {u"x ( y )", 1, 4, false, O::Matched, 6, 7},  // a brace with blanks around it
        {u"x ( y )", 1, 4, true, O::Matched, 1, 7},
        {u"{ [ ( ] ) }", 0, 1, false, O::Matched, 10, 11},  // other kinds are ignored
        {u"[(])", 1, 2, false, O::Matched, 3, 4},
        {u"<a><b>", 3, 4, false, O::Matched, 5, 6},
        {u"f(\")\")", 1, 2, false, O::Matched, 3, 4},  // quotes are not considered
        {u"((a)", 0, 1, false, O::Unbalanced, 0, 1},
        {u"a)b", 1, 2, false, O::Unbalanced, 1, 2},
        {u"())", 2, 3, false, O::Unbalanced, 2, 3},
        {u"(", 0, 1, false, O::Unbalanced, 0, 1},
        {u"ab", 0, 1, false, O::NoSingleBrace, 0, 1},
        {u"((", 0, 2, false, O::NoSingleBrace, 0, 2},
        {u"(a)", 1, 1, false, O::NoSingleBrace, 1, 1},
        {u"  ", 0, 2, false, O::NoSingleBrace, 0, 2},
    };
    for (const Case& c : cases) {
        const BraceMatch match = MatchBrace(c.text, c.start, c.end, c.extend);
        // Names the failing row, since the table rows carry no label of their own.
        SCOPED_TRACE(testing::Message() << "case at " << c.start << ".." << c.end << " extend " << c.extend);
        EXPECT_EQ(match.outcome, c.outcome);
        EXPECT_EQ(match.selectionStart, c.newStart);
        EXPECT_EQ(match.selectionEnd, c.newEnd);
    }
}

TEST(BraceMatcher, MessagesOfTheFailures) {
    EXPECT_EQ(BraceMatchMessage(BraceMatchOutcome::NoSingleBrace), "No single brace character is selected.");
    EXPECT_EQ(BraceMatchMessage(BraceMatchOutcome::Unbalanced), "The matching brace cannot be found (unbalanced ?)");
    // Matched has no message, so callers can show the text only when it is not empty.
    EXPECT_EQ(BraceMatchMessage(BraceMatchOutcome::Matched), "");
}

}  // namespace
}  // namespace quorvane
