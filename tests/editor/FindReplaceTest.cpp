// The find routine and the Replace steps on the real text control.
#include <gtest/gtest.h>

#include "ScriptedUserPort.h"
#include "editor/EditorSettings.h"
#include "editor/QtTextControl.h"
#include "editor/ReplaceSession.h"
#include "editor/TextFinder.h"

using namespace quorvane;

namespace {

// finder keeps references to control, port and settings, and it is declared after them so it is
// built after them. SetText always collapses the selection to 0.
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

// The selection covers the middle 'a' at 2..3, so the forward search skips that match and returns
// the one at 4 without a message.
TEST_F(FindFixture, ForwardSearchFromAOneCharacterMatchFindsTheNextOne) {
    SetText("a-a-a");
    control.SetSelection(2, 3);
    EXPECT_EQ(finder.Search("a", -1, true), 4);
    EXPECT_EQ(Selection(), (TextRange{4, 5}));
    EXPECT_TRUE(port.messages.empty());
}

// The match 3..6 crosses the selection start at 5, so it is refused and 0 is found. From 6, the
// match ending exactly at 6 is allowed.
TEST_F(FindFixture, BackwardSearchNeverReturnsAMatchOverTheSelectionStart) {
    settings.bSearchBackwards = true;
    settings.bCyclicSearch = false;
    SetText("abcabcabc");
    control.SetSelection(5, 5);  // inside the second "abc" (3..6)
    EXPECT_EQ(finder.Search("abc", -1, true), 0);
    control.SetSelection(6, 6);
    EXPECT_EQ(finder.Search("abc", -1, true), 3);
}

// With the settings as constructed, nothing lies after 12, so the search wraps to 0 and posts
// exactly one alert, kCursorWarpedText.
TEST_F(FindFixture, CyclicSearchWrapsOnceAndSaysSo) {
    SetText("match here, then nothing");
    control.SetSelection(12, 12);
    EXPECT_EQ(finder.Search("match", -1, true), 0);
    EXPECT_EQ(Selection(), (TextRange{0, 5}));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, kCursorWarpedText);
    EXPECT_TRUE(port.messages[0].alert);
}

// 8..11 is the last "one". Without wrapping, the search returns -1, keeps the selection and posts
// one kTextNotFoundText message.
TEST_F(FindFixture, WithoutCyclicTheLastMatchIsNotFoundAgainAndTheSelectionStays) {
    settings.bCyclicSearch = false;
    SetText("one two one");
    control.SetSelection(8, 11);
    EXPECT_EQ(finder.Search("one", -1, true), -1);
    EXPECT_EQ(Selection(), (TextRange{8, 11}));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, kTextNotFoundText);
}

// A 5000-character text with "needle" at 10..16, searched backwards from the end, so the search
// passes through several windows before reaching it.
TEST_F(FindFixture, BackwardSearchOverManyWindowsFindsAnEarlyWord) {
    settings.bSearchBackwards = true;
    std::string text(5000, 'x');
    text.replace(10, 6, "needle");
    SetText(text);
    control.SetSelection(5000, 5000);
    EXPECT_EQ(finder.Search("needle", -1, false), 10);
    EXPECT_EQ(finder.FindInRange("needle", 0, 5000), 10);
}

// The first backward window from 3000 begins at 1976, so the match at 1975..1979 starts one
// character before it and must still be found as the last match.
TEST_F(FindFixture, BackwardSearchTakesTheLastMatchEvenAcrossAWindowBoundary) {
    settings.bSearchBackwards = true;
    std::string text(3000, '.');
    text.replace(100, 4, "word");
    text.replace(1975, 4, "word");  // spans the boundary of the first 1024-character window
    SetText(text);
    EXPECT_EQ(finder.FindInRange("word", 0, 3000), 1975);
    // With the range end at 1978, the match at 1975 would end at 1979, past the range, so the
    // earlier one at 100 is returned.
    EXPECT_EQ(finder.FindInRange("word", 0, 1978), 100) << "a match must end by the range end";
}

TEST_F(FindFixture, MatchCaseWholeWordsAndLineBreaksAsOneCharacter) {
    // Positions: "Word" at 0, "\n" at 4, "word" at 5, "swordfish" at 10, "word" at 20. Matching
    // case skips 0, and whole words from 6 skip the "word" inside "swordfish" at 11.
    SetText("Word\nword swordfish word");
    EXPECT_EQ(finder.FindInRange("word", 0, 100), 0);
    settings.matchCase = true;
    EXPECT_EQ(finder.FindInRange("word", 0, 100), 5);
    settings.wholeWords = true;
    EXPECT_EQ(finder.FindInRange("word", 6, 100), 20);
    EXPECT_EQ(control.LineFromChar(5), 1);
    EXPECT_EQ(control.LineIndex(1), 5);
}

// Each case opens a new session on freshly set text and must replace every "cat", return the count
// and leave cyclic search on.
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
    // The selection spans a line break, so Open proposes no find text and the session works in
    // range mode with the selection collapsed to 0.
    control.SetSelection(0, 15);  // the first three lines and the start of the fourth
    ReplaceSession session(control, finder, settings);
    EXPECT_EQ(session.Open(), std::nullopt);
    EXPECT_TRUE(session.HasRange());
    EXPECT_TRUE(session.ApplyToSelection());
    EXPECT_EQ(Selection(), (TextRange{0, 0}));
    session.SetTexts("cat", "tiger");
    EXPECT_EQ(session.ReplaceAll(), 4);
    EXPECT_EQ(control.GetText(), "tiger\ntiger tiger\ntiger\ncat after");
    // Each "tiger" is 2 longer than "cat", so four replacements move the range end from 15 to 23.
    // That keeps the "cat" at 16 outside the range.
    EXPECT_EQ(session.RangeEnd(), 15 + 4 * 2);
    session.Close();
    // Close selects the grown range, 0..23.
    EXPECT_EQ(Selection(), (TextRange{0, 23}));
}

// A selection inside one line becomes the proposed find text, and no range is set.
TEST_F(FindFixture, OneLineSelectionProposesTheFindText) {
    SetText("find this word");
    control.SetSelection(5, 9);
    ReplaceSession session(control, finder, settings);
    EXPECT_EQ(session.Open(), std::optional<std::string>("this"));
    EXPECT_FALSE(session.HasRange());
}

// Searching backwards from the end, each inserted "aa" is not searched again, so exactly the two
// original "a"s are replaced.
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

// Replace(false) on the selected "old" changes the text and leaves nothing to undo.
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

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "core/GeneralSettings.h"
#include "editor/EditorShared.h"
#include "editor/FindDialog.h"
#include "editor/ReplaceDialog.h"
#include "shell/IniSettingsStore.h"

namespace {

// SetUp loads the general settings from store before any test body runs. The finder is built on
// shared.Settings(), so option changes made through shared reach the finder.
class ReplaceDialogFixture : public ::testing::Test {
protected:
    void SetUp() override { general.Load(store); }
    void SetText(const std::string& text) {
        control.SetText(text);
        control.SetSelection(0, 0);
    }
    std::vector<std::string> Questions() const {
        std::vector<std::string> texts;
        for (const auto& question : port.questions) texts.push_back(question.text);
        return texts;
    }

    IniSettingsStore store{"Quorvane "};
    GeneralSettings general;
    EditorShared shared{store, general};
    QtTextControl control;
    testing_support::ScriptedUserPort port;
    TextFinder finder{control, port, shared.Settings()};
};

}  // namespace

// With an empty selection the apply-to-selection box is disabled. The third Find Next misses
// without wrapping and greys all three buttons, and a new find text enables Find Next again.
TEST_F(ReplaceDialogFixture, ButtonsGoGreyAfterAMissAndComeBackWhenTheFindTextChanges) {
    shared.Settings().bCyclicSearch = false;
    SetText("one two one");
    ReplaceDialog dialog(control, finder, shared, port, nullptr);
    EXPECT_FALSE(dialog.ApplyToSelectionBox()->isEnabled());
    dialog.FindCombo()->setEditText(QStringLiteral("one"));
    dialog.OnFindNext();
    EXPECT_EQ(control.GetSelection(), (TextRange{0, 3}));
    dialog.OnFindNext();
    EXPECT_EQ(control.GetSelection(), (TextRange{8, 11}));
    dialog.OnFindNext();
    EXPECT_FALSE(dialog.FindNextButton()->isEnabled());
    EXPECT_FALSE(dialog.ReplaceButton()->isEnabled());
    EXPECT_FALSE(dialog.ReplaceAllButton()->isEnabled());
    dialog.FindCombo()->setEditText(QStringLiteral("two"));
    EXPECT_TRUE(dialog.FindNextButton()->isEnabled());
    EXPECT_EQ(shared.FindHistory().MostRecent(), std::optional<std::string>("one"));
}

// An empty find text is refused with a warning and replaces nothing. A real run reports its count
// as information and records the replace text in the history, and a run with no match adds no
// question.
TEST_F(ReplaceDialogFixture, ReplaceAllTellsTheCountAndAnEmptyFindTextIsRefused) {
    SetText("cat cat cat");
    ReplaceDialog dialog(control, finder, shared, port, nullptr);
    dialog.FindCombo()->setEditText(QString());
    dialog.OnReplaceAll();
    EXPECT_EQ(Questions(), std::vector<std::string>{"Search string should not be empty"});
    EXPECT_EQ(port.questions[0].icon, QuestionIcon::Warning);

    dialog.FindCombo()->setEditText(QStringLiteral("cat"));
    dialog.ReplaceCombo()->setEditText(QStringLiteral("dog"));
    dialog.OnReplaceAll();
    EXPECT_EQ(control.GetText(), "dog dog dog");
    ASSERT_EQ(port.questions.size(), 2u);
    EXPECT_EQ(port.questions[1].text, "3 occurences have been replaced.");
    EXPECT_EQ(port.questions[1].icon, QuestionIcon::Information);
    EXPECT_EQ(shared.ReplaceHistory().MostRecent(), std::optional<std::string>("dog"));

    dialog.FindCombo()->setEditText(QStringLiteral("absent"));
    dialog.OnReplaceAll();
    EXPECT_EQ(port.questions.size(), 2u) << "nothing replaced: no message";
}

// Selecting 0..3 crosses a line break, so the dialog opens in range mode. It disables and clears
// the backwards option and sets the limit to the selection end, 3, or -1 when the box is
// unchecked.
TEST_F(ReplaceDialogFixture, AMultiLineSelectionOpensInRangeModeAndTheBoxTogglesTheLimit) {
    shared.Settings().bSearchBackwards = true;
    SetText("x\nx\nx x");
    control.SetSelection(0, 3);
    ReplaceDialog dialog(control, finder, shared, port, nullptr);
    EXPECT_TRUE(dialog.ApplyToSelectionBox()->isChecked());
    EXPECT_FALSE(dialog.BackwardsBox()->isEnabled());
    EXPECT_FALSE(shared.Settings().bSearchBackwards) << "range mode switches the stored option off";
    EXPECT_EQ(dialog.Session().SearchLimit(), 3);
    dialog.ApplyToSelectionBox()->setChecked(false);
    EXPECT_TRUE(dialog.BackwardsBox()->isEnabled());
    EXPECT_EQ(dialog.Session().SearchLimit(), -1);
    dialog.ApplyToSelectionBox()->setChecked(true);
    // Checking the box again collapses the selection to the range start.
    EXPECT_EQ(control.GetSelection(), (TextRange{0, 0}));
    dialog.FindCombo()->setEditText(QStringLiteral("x"));
    dialog.ReplaceCombo()->setEditText(QStringLiteral("yy"));
    dialog.OnReplaceAll();
    // Only the two "x"s inside 0..3 are replaced. Each adds one character, so Close selects 0..5.
    EXPECT_EQ(control.GetText(), "yy\nyy\nx x");
    dialog.OnClose();
    EXPECT_EQ(control.GetSelection(), (TextRange{0, 5}));
}

// In range mode, Find Next stops at the limit even with cyclic search on. It collapses the
// selection to the range start, disables Find Next and posts no wrap message.
TEST_F(ReplaceDialogFixture, FindNextInsideTheSelectionNeverWrapsEvenWhenCyclic) {
    shared.Settings().bCyclicSearch = true;
    SetText("x\nx\nx x");
    control.SetSelection(0, 3);
    ReplaceDialog dialog(control, finder, shared, port, nullptr);
    ASSERT_TRUE(dialog.ApplyToSelectionBox()->isChecked());
    dialog.FindCombo()->setEditText(QStringLiteral("x"));
    dialog.OnFindNext();
    EXPECT_EQ(control.GetSelection(), (TextRange{0, 1}));
    dialog.OnFindNext();
    EXPECT_EQ(control.GetSelection(), (TextRange{2, 3}));
    dialog.OnFindNext();  // past the range: no wrap back to its start, no match after it
    EXPECT_EQ(control.GetSelection(), (TextRange{0, 0})) << "the selection collapses to the range start";
    EXPECT_FALSE(dialog.FindNextButton()->isEnabled());
    for (const auto& message : port.messages) EXPECT_NE(message.text, kCursorWarpedText);

    // Without the limit the same search wraps.
    dialog.ApplyToSelectionBox()->setChecked(false);
    control.SetSelection(6, 7);
    dialog.OnFindNext();
    EXPECT_EQ(control.GetSelection(), (TextRange{0, 1}));
}

// The dialog starts with no text. accept with an empty text keeps it rejected and raises a
// warning, while a real text is accepted and writes the options and the history into shared.
TEST_F(ReplaceDialogFixture, FindDialogStoresTheOptionsAndRefusesAnEmptyText) {
    FindDialog dialog("", shared.FindHistory(), shared.HistoryCapacity(), shared.Settings(), port, nullptr);
    dialog.FindCombo()->setEditText(QString());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Questions(), std::vector<std::string>{"Search string should not be empty"});
    dialog.FindCombo()->setEditText(QStringLiteral("needle"));
    dialog.BackwardsBox()->setChecked(true);
    dialog.CyclicBox()->setChecked(false);
    dialog.MatchCaseBox()->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.FindText(), "needle");
    EXPECT_TRUE(shared.Settings().bSearchBackwards);
    EXPECT_FALSE(shared.Settings().bCyclicSearch);
    EXPECT_TRUE(shared.Settings().matchCase);
    EXPECT_EQ(shared.FindHistory().MostRecent(), std::optional<std::string>("needle"));
}
