// The editing, hex view and AutoText commands in a real editor window,
// given through their accelerators on the offscreen platform.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <fstream>
#include <gtest/gtest.h>

#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "WhenDialogShows.h"
#include "core/GeneralSettings.h"
#include "editor/AutoTextDefineDialog.h"
#include "editor/AutoTextEditDialog.h"
#include "editor/AutoTextModule.h"
#include "editor/ColorChoiceComboBox.h"
#include "editor/EditorColorDialog.h"
#include "editor/EditorCommandIds.h"
#include "editor/EditorFrame.h"
#include "editor/EditorModule.h"
#include "editor/EditorSettings.h"
#include "editor/EditorShared.h"
#include "editor/EditorView.h"
#include "editor/HexDump.h"
#include "editor/NumberPromptDialog.h"
#include "editor/QtTextControl.h"
#include "panes/DisplayTexts.h"
#include "shell/IniSettingsStore.h"
#include "shell/ShellItem.h"
#include "ui/CommandRouter.h"
#include "ui/CommandTable.h"

namespace quorvane {
namespace {

namespace id = editor_command;

// Builds the shared editor state over an INI store and general settings and routes the frame's
// messages to a scripted port; each test opens one frame and drives it through real key events.
class EditorWindowTest : public testing::Test {
protected:
    // shared is handed store and general, so those two members must stay declared before it to be
    // built first.
    EditorWindowTest() : store("Quorvane "), shared(store, general) {
        // With these hooks the editor module's settings are read from the store, which lets a test
        // write a key such as bSelectionBar before Open.
        shared.SetModuleSettingsHooks(LoadEditorModuleSettings, SaveEditorModuleSettings);
        EditorFrame::SetTestPort(&port);
    }
    // The frame is deleted while the scripted port is still installed; a test that deletes the
    // frame itself must set frame to nullptr.
    ~EditorWindowTest() override {
        delete frame;
        EditorFrame::SetTestPort(nullptr);
    }

    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const std::string path = testing_support::CurrentTestRoot() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The window is made active and the text control focused so that key clicks reach the command
    // accelerators.
    void Open(const std::string& bytes, bool readOnly, const std::string& name = "file.txt") {
        frame = EditorFrame::Open(shared, WriteFile(name, bytes), readOnly, nullptr);
        ASSERT_NE(frame, nullptr);
        QApplication::setActiveWindow(frame);
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        Text().setFocus();
        QApplication::processEvents();
    }

    QtTextControl& Text() { return frame->View().QtControl(); }
    TextControl& Control() { return frame->View().Control(); }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // A closed modal dialog leaves no active window here (no window manager).
        if (QApplication::activeWindow() != frame) {
            QApplication::setActiveWindow(frame);
            Text().setFocus();
        }
        QTest::keyClick(&Text(), static_cast<Qt::Key>(key), modifiers);
        QApplication::processEvents();
    }
    void Select(TextPos start, TextPos end) { Control().SetSelection(start, end); }
    // An id missing from the view's command table reads as disabled with no check state.
    CommandState State(int commandId) {
        const Command* command = frame->View().Commands().Find(commandId);
        return command ? command->update() : CommandState{false, std::nullopt};
    }
    QString PaneTexts() {
        // Indicators are refreshed first, then every status bar label is joined with '|' so a test
        // can look for a piece of text anywhere.
        frame->UpdateIndicators();
        QStringList texts;
        for (QLabel* label : frame->statusBar()->findChildren<QLabel*>()) texts << label->text();
        return texts.join(QLatin1Char('|'));
    }

    IniSettingsStore store;
    GeneralSettings general;
    EditorShared shared;
    testing_support::ScriptedUserPort port;
    EditorFrame* frame = nullptr;
};

TEST_F(EditorWindowTest, IndentOutdentDeleteLineAndBraceFromTheirKeys) {
    Open("one\n  two\nf(a(b)c)\n", false);
    // The selection 2..9 reaches from "one" into "  two", so Alt+Right puts a tab before both
    // lines; the first Alt+Left takes the tabs off and the second takes one space from "  two"
    // only.
    Select(2, 9);
    Key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Control().GetText(), "\tone\n\t  two\nf(a(b)c)\n");
    Key(Qt::Key_Left, Qt::AltModifier);
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Control().GetText(), "one\n two\nf(a(b)c)\n");

    Select(10, 11);  // the first "(" of f(a(b)c)
    ASSERT_EQ(Control().GetSelectedText(), "(");
    // Ctrl+B moves the selection to the partner at 16: after "one\n two\n" the text f(a(b)c)
    // starts at 9.
    Key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(Control().GetSelection(), (TextRange{16, 17}));
    Select(10, 11);
    // With Shift the selection stretches over both braces, 10..17.
    Key(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Control().GetSelectedText(), "(a(b)c)");
    Select(10, 11);
    Key(Qt::Key_BracketRight, Qt::ControlModifier);
    EXPECT_EQ(Control().GetSelection(), (TextRange{16, 17}));

    // Position 5 lies in " two"; Ctrl+L removes that line with its break, marks the text modified
    // and the status bar shows the "*".
    Select(5, 5);
    Key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(Control().GetText(), "one\nf(a(b)c)\n");
    EXPECT_TRUE(Control().IsModified());
    EXPECT_TRUE(PaneTexts().contains(QStringLiteral("*")));
}

TEST_F(EditorWindowTest, CopyOfTheCurrentLineAndAutoIndentOnEnter) {
    Open("first\n\t second\n", false);
    // An empty selection at 8, inside "\t second", makes Ctrl+C copy the whole line without its
    // break and leave the caret where it was.
    Select(8, 8);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("\t second"));
    EXPECT_EQ(Control().GetSelection(), (TextRange{8, 8}));

    EXPECT_FALSE(shared.Settings().bAutoFill);
    // F7 flips the shared AutoIndent setting, and the command's check state follows it.
    Key(Qt::Key_F7);
    EXPECT_TRUE(shared.Settings().bAutoFill);
    EXPECT_EQ(State(id::AutoIndent).checked, std::optional<bool>(true));
    Select(14, 14);  // end of "\t second"
    // Return copies the leading "\t " of the current line onto the new one.
    Key(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Control().GetText(), "first\n\t second\n\t \n");
}

TEST_F(EditorWindowTest, OverwriteBookmarkWordWrapAndPositionPane) {
    Open("ab\ncd\n", false);
    Select(4, 4);
    EXPECT_TRUE(PaneTexts().contains(QStringLiteral("Ln 2, Col 2")));
    // Insert flips overwrite mode in the view's indicator, in the control and in the "OVR" pane.
    Key(Qt::Key_Insert);
    EXPECT_TRUE(frame->View().OverwriteIndicator());
    EXPECT_TRUE(Control().IsOverwriteMode());
    EXPECT_TRUE(PaneTexts().contains(QStringLiteral("OVR")));
    Key(Qt::Key_Insert);
    EXPECT_FALSE(Control().IsOverwriteMode());

    Key(Qt::Key_F8);  // no bookmark yet: the start
    EXPECT_EQ(Control().GetSelection(), (TextRange{0, 0}));
    Select(4, 4);
    // Ctrl+F8 sets the bookmark at the caret and reports through the scripted port; a later F8
    // returns to 4 from elsewhere.
    Key(Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(port.LastMessage(), "Bookmark set ok.");
    Select(1, 1);
    Key(Qt::Key_F8);
    EXPECT_EQ(Control().GetSelection(), (TextRange{4, 4}));

    // Word wrap's starting value is not fixed here, so F2 is checked by flipping whatever it was,
    // in the settings and in the control.
    const bool wrap = shared.Settings().bWordWrap;
    Key(Qt::Key_F2);
    EXPECT_EQ(shared.Settings().bWordWrap, !wrap);
    EXPECT_EQ(Control().WordWrap(), !wrap);
}

TEST_F(EditorWindowTest, InsertDateTimeUsesTheDateColumnsForm) {
    // The installed formatter decides the inserted text; clearing it before the second run lets
    // the default form be checked.
    SetDateTimeFormatter([](std::time_t) { return std::string("2026-12-12 21:30:05"); });
    Open("<>", false);
    Select(1, 1);
    frame->View().RunCommand(id::InsertDateTime);
    SetDateTimeFormatter(nullptr);
    EXPECT_EQ(Control().GetText(), "<2026-12-12 21:30:05>");
    // Without a toolkit's form, the platform's default one (with seconds) serves both.
    Select(0, Control().TextLength());
    // The clock may tick during the command, so every second from before to after is tried against
    // DateColumnText.
    const std::time_t before = std::time(nullptr);
    frame->View().RunCommand(id::InsertDateTime);
    const std::time_t after = std::time(nullptr);
    const std::string inserted = Control().GetText();
    bool matched = false;
    for (std::time_t second = before; second <= after; ++second)
        matched = matched || inserted == DateColumnText(FileTimeFromUnix(second, 0));
    EXPECT_TRUE(matched) << inserted;
}

TEST_F(EditorWindowTest, ToolBarFollowsFlatToolbars) {
    // Each pass opens its own file and deletes the frame, setting frame to nullptr so the fixture
    // does not delete it again; autoRaise must follow the bFlatToolbars set before Open.
    for (const bool flat : {false, true}) {
        general.bFlatToolbars = flat;
        Open("text\n", false, flat ? "flat.txt" : "raised.txt");
        const QList<QToolButton*> buttons = frame->ToolBar()->findChildren<QToolButton*>();
        ASSERT_FALSE(buttons.isEmpty());
        for (QToolButton* button : buttons) {
            if (!button->defaultAction()) continue;  // the overflow button
            EXPECT_EQ(button->autoRaise(), flat) << button->text().toStdString();
        }
        delete frame;
        frame = nullptr;
    }
}

TEST_F(EditorWindowTest, WindowCommandsKeepTheirCaptionsInTheMenus) {
    Open("text\n", false);
    // Each menu is shown and hidden once before the captions are read, and they must still carry
    // their mnemonics and shortcut texts.
    for (QAction* entry : frame->menuBar()->actions()) {
        QMenu* menu = entry->menu();
        menu->popup(QPoint(0, 0));
        QApplication::processEvents();
        menu->hide();
    }
    EXPECT_EQ(frame->Router().Action(id::Exit)->text(), QStringLiteral("E&xit\tEsc"));
    EXPECT_EQ(frame->Router().Action(id::ToggleToolbar)->text(), QStringLiteral("T&oolbar"));
    EXPECT_EQ(frame->Router().Action(id::ToggleStatusBar)->text(), QStringLiteral("&Status Bar"));
    EXPECT_EQ(frame->Router().Action(id::Save)->text(), QStringLiteral("&Save\tCtrl+S"));
}

TEST_F(EditorWindowTest, SelectionBarClickSelectsALineAndADragSelectsLines) {
    store.WriteSettingInt(kEditorSettingsSection, "bSelectionBar", 1);
    Open("one\ntwo\nthree\nfour", false);
    // The bar is looked up by object name among the text control's direct children, and its right
    // edge must touch the viewport's left.
    auto* bar = Text().findChild<QWidget*>(QStringLiteral("SelectionBar"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry().right() + 1, Text().viewport()->geometry().left());
    // lineY gives the vertical centre of the caret rectangle at a text position, so mouse hits the
    // bar beside that position's line.
    auto lineY = [&](TextPos position) {
        QTextCursor cursor(Text().document());
        cursor.setPosition(int(position));
        return Text().cursorRect(cursor).center().y();
    };
    auto mouse = [&](QEvent::Type type, TextPos line, Qt::MouseButtons buttons) {
        const QPointF at(2, lineY(line));
        QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    };
    // In "one\ntwo\nthree\nfour" the second line spans 4..7 with its break at 7, so a click there
    // selects 4..8.
    mouse(QEvent::MouseButtonPress, 4, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, 4, Qt::NoButton);
    EXPECT_EQ(Control().GetSelection(), (TextRange{4, 8})) << "the second line with its break";
    EXPECT_EQ(Control().GetSelectedText(), "two\n");

    mouse(QEvent::MouseButtonPress, 4, Qt::LeftButton);
    // Dragging from line two to "four" runs to the end of the text, 18, as the last line has no
    // break; dragging back to the first line keeps the anchor line whole, giving 0..8.
    mouse(QEvent::MouseMove, 14, Qt::LeftButton);
    EXPECT_EQ(Control().GetSelection(), (TextRange{4, 18})) << "down to the last line";
    mouse(QEvent::MouseMove, 0, Qt::LeftButton);
    EXPECT_EQ(Control().GetSelection(), (TextRange{0, 8})) << "up: the first two lines";
    mouse(QEvent::MouseButtonRelease, 0, Qt::NoButton);

    // Through the real click too.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(2, lineY(8)));
    EXPECT_EQ(Control().GetSelectedText(), "three\n");
}

TEST_F(EditorWindowTest, GotoLineAndTabWidthPrompts) {
    Open("a\nb\nc\nd\n", false);
    WhenDialogShows<NumberPromptDialog>([](NumberPromptDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Enter Line Number"));
        dialog.Field()->setText(QStringLiteral("3"));
        dialog.accept();
    });
    Key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Control().GetSelection(), (TextRange{4, 4}));

    // A tab width prompt with the range 1 to 32: 33 brings up RangeMessage and the dialog is not
    // accepted, then 32 is.
    NumberPromptDialog prompt(frame, QStringLiteral("Enter new Tab Width"), 3, 1, 32);
    prompt.Field()->setText(QStringLiteral("33"));
    WhenDialogShows<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.text(), NumberPromptDialog::RangeMessage(1, 32));
        box.accept();
    });
    prompt.accept();
    EXPECT_FALSE(prompt.isVisible() && prompt.result() == QDialog::Accepted);
    prompt.Field()->setText(QStringLiteral("32"));
    prompt.accept();
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.Value(), 32);
}

TEST_F(EditorWindowTest, ViewerModeDisablesEditingAndAutoText) {
    // Opened read-only, each listed editing and AutoText command reads as disabled while the hex
    // view stays available, and Ctrl+1 inserts nothing.
    Open("text\n", true);
    for (int command : {id::Cut, id::Paste, id::Overwrite, id::DeleteLine, id::InsertDateTime, id::AutoIndent,
                        id::IndentIncrease, id::AutoTextDefine, id::AutoTextMnemonics, id::AutoTextBlock0 + 1})
        EXPECT_FALSE(State(command).enabled) << command;
    EXPECT_TRUE(State(id::Hexadecimal).enabled);
    Key(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(Control().GetText(), "text\n");
}

TEST_F(EditorWindowTest, HexViewTogglesWithF4AndShowsTheOffset) {
    // Thirty-two bytes make two dump lines of 16; byte 17 is the second on the second line, shown
    // as 01 and as "." in the text column.
    std::string bytes(32, 'x');
    bytes[17] = '\x01';
    Open(bytes, true, "data.bin");
    Key(Qt::Key_F4);
    ASSERT_TRUE(frame->View().IsHexShown());
    EXPECT_EQ(State(id::Hexadecimal).checked, std::optional<bool>(true));
    EXPECT_EQ(Control().LineCount(), 3);  // two lines and the empty one after the last break
    EXPECT_EQ(Control().GetLine(1), "78 01 78 78  78 78 78 78  78 78 78 78  78 78 78 78  x.xxxxxxxxxxxxxx");
    EXPECT_TRUE(port.progressTexts.empty());  // painted from the file's bytes: nothing is converted
    // Each dump line holds 68 characters and a break, so position 80 lies on the second line,
    // whose bytes start at offset 0x10.
    Select(80, 80);
    EXPECT_TRUE(PaneTexts().contains(QStringLiteral("Off=0x000010")));

    Key(Qt::Key_F4);
    EXPECT_FALSE(frame->View().IsHexShown());
    EXPECT_EQ(Control().GetText(), bytes);
}

TEST_F(EditorWindowTest, TheDumpShowsAtOnceWithoutAConversionToAbort) {
    Open(std::string(4096, 'y'), true);
    // The port would answer Escape at its first poll, so a poll count of zero shows that no
    // conversion ran that could be aborted.
    port.escapeAfterPolls = 1;
    Key(Qt::Key_F4);
    EXPECT_TRUE(frame->View().IsHexShown());
    EXPECT_EQ(Control().TextLength(), static_cast<TextPos>(HexDumpTextLength(4096, HexDumpLineEnd::Lf)));
    EXPECT_EQ(State(id::Hexadecimal).checked, std::optional<bool>(true));
    EXPECT_EQ(port.polls, 0);
}

TEST_F(EditorWindowTest, CtrlDigitInsertsTheFirstRunBlocks) {
    Open("", false);
    // On an empty text Ctrl+1 inserts the 7-character bold block and backs up 4, to 3; Ctrl+2 then
    // puts the 15-character link at 3 and backs up 6, to 3 + 15 - 6 = 12.
    Key(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(Control().GetText(), "<b></b>");
    EXPECT_EQ(Control().GetSelection(), (TextRange{3, 3}));
    Key(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(Control().GetText(), "<b><a HREF=\"\"></a></b>");
    EXPECT_EQ(Control().GetSelection(), (TextRange{12, 12}));
    Key(Qt::Key_0, Qt::ControlModifier);  // undefined: nothing
    EXPECT_EQ(Control().TextLength(), 22);
    // Slot 1's caption is the one AutoTextMenuText builds; slot 3 has no block, so its command is
    // off.
    EXPECT_EQ(frame->View().MenuCaption(id::AutoTextBlock0 + 1), "&1: Bold HTML\tCtrl+1");
    EXPECT_FALSE(State(id::AutoTextBlock0 + 3).enabled);
}

TEST_F(EditorWindowTest, DefiningABlockAndTheMnemonicsWindow) {
    Open("", false);
    // The define dialog's handler selects slot 3 and opens the edit dialog, whose own handler
    // fills it; that nested handler is registered before EditSelected opens the dialog.
    WhenDialogShows<AutoTextDefineDialog>([](AutoTextDefineDialog& dialog) {
        dialog.Slots()->setCurrentRow(3);
        EXPECT_EQ(dialog.Slots()->item(3)->text(), QStringLiteral("3. (empty)"));
        WhenDialogShows<AutoTextEditDialog>([](AutoTextEditDialog& edit) {
            EXPECT_EQ(edit.NameField()->text(), QStringLiteral("AutoText 3"));
            edit.TextField()->setPlainText(QStringLiteral("<i></i>"));
            edit.BackTrackField()->setValue(99);  // too far: the text's length
            edit.accept();
        });
        dialog.EditSelected();
        EXPECT_EQ(dialog.Slots()->item(3)->text(), QStringLiteral("3. AutoText 3"));
        dialog.accept();
    });
    Key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(SharedAutoTextBlocks().Block(3).identifier, "AutoText 3");
    // The asked backTrack of 99 is brought down to 7, the length of "<i></i>", so Ctrl+3 leaves
    // the caret at 0.
    EXPECT_EQ(SharedAutoTextBlocks().Block(3).backTrack, 7);
    Key(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(Control().GetText(), "<i></i>");
    EXPECT_EQ(Control().GetSelection(), (TextRange{0, 0}));

    // Ctrl+M shows the mnemonics window as a child of the frame; Return on row 1 inserts block 1
    // at the caret, 0, before "<i></i>".
    Key(Qt::Key_M, Qt::ControlModifier);
    auto* mnemonics = frame->findChild<AutoTextMnemonics*>();
    ASSERT_NE(mnemonics, nullptr);
    EXPECT_TRUE(mnemonics->isVisible());
    EXPECT_EQ(mnemonics->windowTitle(), QStringLiteral("Autotext <Ctrl+xx>"));
    EXPECT_EQ(mnemonics->List()->item(0)->text(), QStringLiteral("   (empty)"));
    EXPECT_EQ(mnemonics->List()->item(1)->text(), QStringLiteral("1. Bold HTML"));
    mnemonics->List()->setCurrentRow(1);
    QTest::keyClick(mnemonics->List(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Control().GetText(), "<b></b><i></i>");
    // The command's check state tracks the window, and running the command again hides it.
    EXPECT_EQ(State(id::AutoTextMnemonics).checked, std::optional<bool>(true));
    frame->View().RunCommand(id::AutoTextMnemonics);
    EXPECT_FALSE(mnemonics->isVisible());
}

TEST_F(EditorWindowTest, EditingDialogRefusesEmptyNameAndText) {
    // The edit dialog is checked on its own for slot 5: a blank name and then an empty text are
    // each refused with a message, and the dialog stays unaccepted.
    AutoTextBlock block;
    AutoTextEditDialog dialog(nullptr, 5, block);
    dialog.NameField()->setText(QStringLiteral("   "));
    dialog.TextField()->setPlainText(QStringLiteral("x"));
    WhenDialogShows<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.text(), QStringLiteral("An identifier is required for this block"));
        box.accept();
    });
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    dialog.NameField()->setText(QStringLiteral("  Name"));
    dialog.TextField()->setPlainText(QString());
    WhenDialogShows<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.text(), QStringLiteral("No body text was defined"));
        box.accept();
    });
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    dialog.TextField()->setPlainText(QStringLiteral("abc"));
    dialog.BackTrackField()->setValue(-4);
    // Once both are given, the leading blanks of "  Name" are dropped and a backTrack of -4
    // becomes 0.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Block().identifier, "Name");
    EXPECT_EQ(dialog.Block().backTrack, 0);
}

TEST(EditorColorDialog, RefusesTwoEqualColoursButNotTwoAutos) {
    // {-1, -1, false} leaves both colours automatic, which is accepted; the foreground list holds
    // 17 entries and -1 is kept.
    EditorColorDialog dialog(nullptr, {-1, -1, false}, Qt::black, Qt::white, QFont());
    EXPECT_EQ(dialog.ForegroundList()->count(), 17);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Scheme().foreground, -1);

    // Equal explicit colours bring up a warning and the dialog is not accepted; the entry selected
    // for 0x0000FF is index 11.
    EditorColorDialog same(nullptr, {0x0000FF, 0x0000FF, false}, Qt::black, Qt::white, QFont());
    EXPECT_EQ(same.ForegroundList()->currentIndex(), 11);
    WhenDialogShows<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.text(), QStringLiteral("The two colors should not be the same"));
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        box.accept();
    });
    same.accept();
    EXPECT_NE(same.result(), QDialog::Accepted);
    same.BackgroundList()->setCurrentIndex(2);  // white
    // With a different background and the override box checked, the preview's window colour
    // follows and the scheme keeps all three values.
    same.OverrideBox()->setChecked(true);
    EXPECT_EQ(same.Preview()->palette().color(QPalette::Window), QColor(Qt::white));
    same.accept();
    EXPECT_EQ(same.result(), QDialog::Accepted);
    EXPECT_EQ(same.Scheme().foreground, 0x0000FF);
    EXPECT_EQ(same.Scheme().background, 0xFFFFFF);
    EXPECT_TRUE(same.Scheme().overrideReadOnly);
}

}  // namespace
}  // namespace quorvane
