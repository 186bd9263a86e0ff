// The find routine and the Replace steps on the real text control.
#include <gtest/gtest.h>

#include "ScriptedUserPort.h"
#include "editor/EditorSettings.h"
#include "editor/QtTextControl.h"
#include "editor/ReplaceSession.h"
#include "editor/TextFinder.h"

using namespace quorvane;

namespace {

class FindFixture : public ::testing::Test {
protected:
    void SetText(const std::string& text) {
        control.SetText(text);
        control.SetSelection(0, 0);
    }
    TextRange Selection() const { return control.GetSelection(); }

    QtTextControl control;
    testing_support::ScriptedUserPort port;
    EditorSettings settings;
    TextFinder finder{control, port, settings};
};

}  // namespace

TEST_F(FindFixture, ForwardSearchFromAOneCharacterMatchFindsTheNextOne) {
    SetText("a-a-a");
    control.SetSelection(2, 3);
    EXPECT_EQ(finder.Search("a", -1, true), 4);
    EXPECT_EQ(Selection(), (TextRange{4, 5}));
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(FindFixture, BackwardSearchNeverReturnsAMatchOverTheSelectionStart) {
    settings.bSearchBackwards = true;
    settings.bCyclicSearch = false;
    SetText("abcabcabc");
    control.SetSelection(5, 5);  // inside the second "abc" (3..6)
    EXPECT_EQ(finder.Search("abc", -1, true), 0);
    control.SetSelection(6, 6);
    EXPECT_EQ(finder.Search("abc", -1, true), 3);
}

TEST_F(FindFixture, CyclicSearchWrapsOnceAndSaysSo) {
    SetText("match here, then nothing");
    control.SetSelection(12, 12);
    EXPECT_EQ(finder.Search("match", -1, true), 0);
    EXPECT_EQ(Selection(), (TextRange{0, 5}));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, kCursorWarpedText);
    EXPECT_TRUE(port.messages[0].alert);
}

TEST_F(FindFixture, WithoutCyclicTheLastMatchIsNotFoundAgainAndTheSelectionStays) {
    settings.bCyclicSearch = false;
    SetText("one two one");
    control.SetSelection(8, 11);
    EXPECT_EQ(finder.Search("one", -1, true), -1);
    EXPECT_EQ(Selection(), (TextRange{8, 11}));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, kTextNotFoundText);
}

TEST_F(FindFixture, BackwardSearchOverManyWindowsFindsAnEarlyWord) {
    settings.bSearchBackwards = true;
    std::string text(5000, 'x');
    text.replace(10, 6, "needle");
    SetText(text);
    control.SetSelection(5000, 5000);
    EXPECT_EQ(finder.Search("needle", -1, false), 10);
    EXPECT_EQ(finder.FindInRange("needle", 0, 5000), 10);
}

TEST_F(FindFixture, BackwardSearchTakesTheLastMatchEvenAcrossAWindowBoundary) {
    settings.bSearchBackwards = true;
    std::string text(3000, '.');
    text.replace(100, 4, "word");
    text.replace(1975, 4, "word");  // spans the boundary of the first 1024-character window
    SetText(text);
    EXPECT_EQ(finder.FindInRange("word", 0, 3000), 1975);
    EXPECT_EQ(finder.FindInRange("word", 0, 1978), 100) << "a match must end by the range end";
}

TEST_F(FindFixture, MatchCaseWholeWordsAndLineBreaksAsOneCharacter) {
    SetText("Word\nword swordfish word");
    EXPECT_EQ(finder.FindInRange("word", 0, 100), 0);
    settings.matchCase = true;
    EXPECT_EQ(finder.FindInRange("word", 0, 100), 5);
    settings.wholeWords = true;
    EXPECT_EQ(finder.FindInRange("word", 6, 100), 20);
    EXPECT_EQ(control.LineFromChar(5), 1);
    EXPECT_EQ(control.LineIndex(1), 5);
}

TEST_F(FindFixture, ReplaceAllCountsItsReplacements) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"cat dog cat bird cat", 3}, {"a cat", 1}, {"no match here", 0}};
    for (const auto& [text, count] : cases) {
        SCOPED_TRACE(text);
        SetText(text);
        ReplaceSession session(control, finder, settings);
        session.Open();
        session.SetTexts("cat", "lion");
        EXPECT_EQ(session.ReplaceAll(), count);
        EXPECT_EQ(control.GetText().find("cat"), std::string::npos);
        EXPECT_TRUE(settings.bCyclicSearch) << "cyclic search is back on afterwards";
    }
}

TEST_F(FindFixture, ReplaceAllInsideAMultiLineSelectionStopsAtTheGrownRange) {
    SetText("cat\ncat cat\ncat\ncat after");
    control.SetSelection(0, 15);  // the first three lines and the start of the fourth
    ReplaceSession session(control, finder, settings);
    EXPECT_EQ(session.Open(), std::nullopt);
    EXPECT_TRUE(session.HasRange());
    EXPECT_TRUE(session.ApplyToSelection());
    EXPECT_EQ(Selection(), (TextRange{0, 0}));
    session.SetTexts("cat", "tiger");
    EXPECT_EQ(session.ReplaceAll(), 4);
    EXPECT_EQ(control.GetText(), "tiger\ntiger tiger\ntiger\ncat after");
    EXPECT_EQ(session.RangeEnd(), 15 + 4 * 2);
    session.Close();
    EXPECT_EQ(Selection(), (TextRange{0, 23}));
}

TEST_F(FindFixture, OneLineSelectionProposesTheFindText) {
    SetText("find this word");
    control.SetSelection(5, 9);
    ReplaceSession session(control, finder, settings);
    EXPECT_EQ(session.Open(), std::optional<std::string>("this"));
    EXPECT_FALSE(session.HasRange());
}

TEST_F(FindFixture, BackwardReplaceAllWithTheFindTextInsideTheReplacementEnds) {
    settings.bSearchBackwards = true;
    SetText("a b a");
    control.SetSelection(5, 5);
    ReplaceSession session(control, finder, settings);
    session.Open();
    session.SetTexts("a", "aa");
    EXPECT_EQ(session.ReplaceAll(), 2);
    EXPECT_EQ(control.GetText(), "aa b aa");
}

TEST_F(FindFixture, ReplaceIsNotUndoable) {
    SetText("old text");
    control.SetSelection(0, 3);
    ReplaceSession session(control, finder, settings);
    session.Open();
    session.SetTexts("old", "new");
    session.Replace(false);
    EXPECT_EQ(control.GetText(), "new text");
    EXPECT_FALSE(control.CanUndo());
}
