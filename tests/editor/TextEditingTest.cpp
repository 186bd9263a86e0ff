/*
 * Exercises the editor's text commands against a fake text control: indenting, deleting and
 * copying lines, auto indent, auto text, go to line, bookmarks, brace matching, tab width, colours
 * and word wrap, plus the key filter's handling of Ctrl+digit and Insert. Each test sets
 * control.text_ and a selection directly, calls one TextEditing method, and reads back the
 * control's text, selection, clipboard, typed input or the messages recorded by the port.
 * TextEditing is built over the fixture's own control, settings and port, so a setting changed in
 * a test takes effect on the next call.
 */
#include "editor/TextEditing.h"

#include <gtest/gtest.h>

#include "FakeTextControl.h"
#include "ScriptedUserPort.h"
#include "editor/AutoTextBlocks.h"
#include "editor/EditorKeyFilter.h"

namespace quorvane {
namespace {

using testing_support::FakeTextControl;

class TextEditingTest : public testing::Test {
protected:
    // Equal start and end make a caret with no selection.
    void Select(TextPos start, TextPos end) { control.SetSelection(start, end); }

    FakeTextControl control;
    EditorSettings settings;
    testing_support::ScriptedUserPort port;
    // Declared after control, settings and port, so those three exist before TextEditing is built
    // over them.
    TextEditing editing{control, settings, port};
};

TEST_F(TextEditingTest, IndentAndOutdentTouchEverySelectedLineAndKeepTheOffsets) {
    control.text_ = "one\n  two\n\tthree\nfour";
    Select(5, 12);  // from "two" into "three"
    editing.IndentSelectedLines(true);
    EXPECT_EQ(control.text_, "one\n\t  two\n\t\tthree\nfour");
    EXPECT_EQ(control.GetSelection(), (TextRange{5, 12}));

    editing.IndentSelectedLines(false);
    // Each outdent removes one leading blank. "\t  two" becomes "  two" and then " two", and
    // "\t\tthree" becomes "three" after two passes.
    editing.IndentSelectedLines(false);
    EXPECT_EQ(control.text_, "one\n two\nthree\nfour");  // one blank at a time; a letter stops it
    EXPECT_EQ(control.GetSelection(), (TextRange{5, 12}));
    // Any wait state the command opens on the port must be closed again by the time it returns.
    EXPECT_EQ(port.waitDepth, 0);

    Select(0, 0);
    // "one" starts with a letter, so outdenting it changes nothing.
    editing.IndentSelectedLines(false);
    EXPECT_EQ(control.text_, "one\n two\nthree\nfour");
}

TEST_F(TextEditingTest, DeleteLineTakesItsBreakExceptAtTheEnd) {
    control.text_ = "a\nbb\ncc";
    // Offset 3 is inside "bb", so "bb\n" goes. Offset 3 is then inside "cc", the last line, which
    // has no break after it, so only "cc" goes and "a\n" remains.
    Select(3, 3);
    editing.DeleteLine();
    EXPECT_EQ(control.text_, "a\ncc");
    Select(3, 3);
    editing.DeleteLine();
    EXPECT_EQ(control.text_, "a\n");
}

TEST_F(TextEditingTest, CopyWithoutSelectionCopiesTheLineAndKeepsTheCaret) {
    control.text_ = "first\nsecond line\nthird";
    // Offset 9 lies in "second line", which starts at 6. The line is copied without its break.
    Select(9, 9);
    editing.CopySelectionOrLine();
    EXPECT_EQ(control.clipboard_, "second line");
    EXPECT_EQ(control.GetSelection(), (TextRange{9, 9}));
    Select(0, 3);
    editing.CopySelectionOrLine();
    EXPECT_EQ(control.clipboard_, "fir");
}

TEST_F(TextEditingTest, AutoIndentRunIsTheLeadingBlanksOfTheCaretLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"\t x", "\t "}, {"x\t", ""}, {"    ", "    "}, {std::string(60, ' ') + "x", std::string(49, ' ')}};
    for (const auto& [line, run] : cases) {
        control.text_ = "top\n" + line;
        Select(control.TextLength(), control.TextLength());
        EXPECT_EQ(editing.AutoIndentRun(), run);
    }
}

TEST_F(TextEditingTest, EnterWithAutoIndentTypesTheRunAfterTheBreak) {
    EditorKeyFilter filter(control, editing, settings, [](int) {});
    control.text_ = "\t x";
    Select(3, 3);
    // OnKey returns false for Enter both times, so the key is not consumed. The run is typed only
    // once bAutoFill is on.
    EXPECT_FALSE(filter.OnKey({EditorKey::Enter}));
    EXPECT_TRUE(control.typed_.empty());  // auto indent off
    settings.bAutoFill = true;
    EXPECT_FALSE(filter.OnKey({EditorKey::Enter}));
    EXPECT_EQ(control.typed_, std::vector<std::string>{"\t "});
}

TEST_F(TextEditingTest, KeyFilterTracksCtrlForDigitsAndInsertForOverwrite) {
    std::vector<int> inserted;
    EditorKeyFilter filter(control, editing, settings, [&](int n) { inserted.push_back(n); });
    EditorKeyEvent digit{EditorKey::Digit};
    digit.digit = 3;
    // Ctrl+digit is taken only while Ctrl is held with no other modifier. Pressing Alt, losing
    // focus, or releasing Ctrl each clear the held state, so only one 3 reaches the callback.
    EXPECT_FALSE(filter.OnKey(digit));  // Ctrl not held
    filter.OnKey({EditorKey::Control});
    EXPECT_TRUE(filter.OnKey(digit));
    filter.OnKey({EditorKey::Alt});
    EXPECT_FALSE(filter.OnKey(digit));
    filter.OnKey({EditorKey::Control});
    filter.OnFocusLost();
    EXPECT_FALSE(filter.OnKey(digit));
    filter.OnKey({EditorKey::Control});
    EditorKeyEvent ctrlUp{EditorKey::Control};
    ctrlUp.release = true;
    filter.OnKey(ctrlUp);
    EXPECT_FALSE(filter.OnKey(digit));
    EXPECT_EQ(inserted, std::vector<int>{3});

    filter.OnKey({EditorKey::Insert});
    EXPECT_TRUE(filter.OverwriteIndicator());
    // Shift+Insert does not flip the overwrite indicator. Only a plain Insert does.
    EditorKeyEvent shiftInsert{EditorKey::Insert};
    shiftInsert.shift = true;
    filter.OnKey(shiftInsert);
    EXPECT_TRUE(filter.OverwriteIndicator());
    filter.OnKey({EditorKey::Insert});
    EXPECT_FALSE(filter.OverwriteIndicator());

    control.readOnly_ = true;  // viewer mode: nothing of this
    filter.OnKey({EditorKey::Control});
    EXPECT_FALSE(filter.OnKey(digit));
    filter.OnKey({EditorKey::Insert});
    EXPECT_FALSE(filter.OverwriteIndicator());
}

TEST_F(TextEditingTest, AutoTextInsertionBacktracksTheCursor) {
    control.text_ = "xy";
    Select(1, 1);
    // The third field is how far the caret steps back from the end of the inserted text. The
    // insert ends at offset 1+7=8, and stepping back 4 puts the caret at 4, between the two tags.
    EXPECT_TRUE(editing.InsertAutoText({"Bold HTML", "<b></b>", 4}));
    EXPECT_EQ(control.text_, "x<b></b>y");
    EXPECT_EQ(control.GetSelection(), (TextRange{4, 4}));
    EXPECT_EQ(control.undoableReplacements_, std::vector<std::string>{"<b></b>"});

    Select(0, 1);  // replaces the selection
    // The 15 characters replace the selected "x", ending at offset 15. Stepping back 6 gives
    // offset 9.
    EXPECT_TRUE(editing.InsertAutoText({"Link HTML", "<a HREF=\"\"></a>", 6}));
    EXPECT_EQ(control.text_.substr(0, 15), "<a HREF=\"\"></a>");
    EXPECT_EQ(control.GetSelection(), (TextRange{9, 9}));  // between the quotes

    // Empty auto text inserts nothing, and the call returns false.
    EXPECT_FALSE(editing.InsertAutoText({"empty", "", 0}));
    // The two-byte character and "z" take three bytes, yet the result is 2.
    EXPECT_EQ(BackTrackUnits("a\xC3\xA9z", 2), 2);  // characters, not bytes
}

TEST_F(TextEditingTest, GotoLineBookmarkAndPositionText) {
    control.text_ = "ab\n\tcd\nef";
    Select(5, 5);
    EXPECT_EQ(editing.PositionText(false), "Ln 2, Col 3");  // a tab is one column
    EXPECT_EQ(editing.CurrentLineNumber(), 2);
    EXPECT_EQ(editing.PositionText(true), "Off=0x000010");

    EXPECT_FALSE(editing.GotoLine(0));
    EXPECT_FALSE(editing.GotoLine(4));
    EXPECT_TRUE(editing.GotoLine(3));
    EXPECT_EQ(control.GetSelection(), (TextRange{7, 7}));

    editing.GotoBookmark();  // before any Set: the start of the text
    EXPECT_EQ(control.GetSelection(), (TextRange{0, 0}));
    Select(4, 6);
    editing.SetBookmark();
    EXPECT_EQ(port.LastMessage(), "Bookmark set ok.");
    EXPECT_FALSE(port.messages.back().alert);
    Select(1, 1);
    editing.GotoBookmark();
    // The bookmark keeps the selection start, 4, and going back to it leaves a caret there rather
    // than the selection.
    EXPECT_EQ(control.GetSelection(), (TextRange{4, 4}));
}

TEST_F(TextEditingTest, MatchBraceSelectsOrReports) {
    control.text_ = "a(b(c)d)e";
    Select(1, 2);
    // Offset 1 holds the outer "(", and its partner is the ")" at 7. With the second argument
    // false, only the partner is selected.
    editing.MatchBrace(false);
    EXPECT_EQ(control.GetSelection(), (TextRange{7, 8}));
    Select(7, 8);
    editing.MatchBrace(true);
    // With the second argument true, the selection spans from the first brace through the second,
    // offsets 1 to 8.
    EXPECT_EQ(control.GetSelection(), (TextRange{1, 8}));
    EXPECT_TRUE(port.messages.empty());

    control.text_ = "a)b";
    Select(1, 2);
    // An unmatched ")" leaves the selection unchanged and raises an alert.
    editing.MatchBrace(false);
    EXPECT_EQ(control.GetSelection(), (TextRange{1, 2}));
    EXPECT_EQ(port.LastMessage(), "The matching brace cannot be found (unbalanced ?)");
    EXPECT_TRUE(port.messages.back().alert);
    Select(0, 1);
    editing.MatchBrace(false);
    EXPECT_EQ(port.LastMessage(), "No single brace character is selected.");
}

TEST_F(TextEditingTest, TabWidthIsStoredOnlyWhenTheControlTakesIt) {
    control.modified_ = false;
    // 32 is accepted and stored, 33 is refused. When the control rejects tab stops, the call fails
    // and the stored 32 stays.
    EXPECT_TRUE(editing.ApplyTabWidth(32));
    EXPECT_EQ(settings.bTabWidth, 32);
    EXPECT_FALSE(editing.ApplyTabWidth(33));
    control.acceptTabStops_ = false;
    EXPECT_FALSE(editing.ApplyTabWidth(5));
    EXPECT_EQ(settings.bTabWidth, 32);
}

TEST_F(TextEditingTest, ColorsFollowModeAndOverride) {
    settings.nForeColor = 0x0000FF;
    // A background of -1 falls back to the fake control's window colour.
    settings.nBackColor = -1;
    const EditorColors editor = editing.ResolveColors(false);
    EXPECT_EQ(editor.text, 0x0000FFu);
    EXPECT_EQ(editor.background, 0xEEEEEEu);  // the window colour
    // Viewer mode uses its own fixed colours unless bOverrideROColors is set, in which case the
    // editor's text colour is used.
    const EditorColors viewer = editing.ResolveColors(true);
    EXPECT_EQ(viewer.text, 0x111111u);
    EXPECT_EQ(viewer.background, 0xCCCCCCu);  // the menu colour
    settings.bOverrideROColors = true;
    EXPECT_EQ(editing.ResolveColors(true).text, 0x0000FFu);

    control.modified_ = false;
    editing.ApplyColors(false);
    EXPECT_EQ(control.textColor_, 0x0000FFu);
    EXPECT_FALSE(control.IsModified());  // a colour change does not modify the text
}

TEST_F(TextEditingTest, WordWrapToggleFollowsTheSetting) {
    // Settings start with word wrap on, since one toggle turns it off. Each toggle flips the
    // setting and the control together.
    editing.ToggleWordWrap();
    EXPECT_FALSE(settings.bWordWrap);
    EXPECT_FALSE(control.WordWrap());
    editing.ToggleWordWrap();
    EXPECT_TRUE(control.WordWrap());
}

}  // namespace
}  // namespace quorvane
