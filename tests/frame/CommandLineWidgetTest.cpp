// The address bar as a command line in the real main window: the commands
// that start, pick and repeat commands, Return, and the edit field's keys.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "FrameTestBench.h"
#include "TemporaryHome.h"
#include "WhenDialogShows.h"
#include "frame/AddressBar.h"
#include "frame/AddressCommandLine.h"
#include "frame/TreeBar.h"
#include "ui/CommandIds.h"
#include "ui/HistoryPickerDialog.h"
#include "ui/ProgressSBar.h"

using namespace quorvane;

namespace {

// Polls up to 200 times at 25 ms, which is about five seconds. The command runs in a started
// process, so its file appears some time after Return. The last check reports the state after the
// final wait.
bool AppearsSoon(const std::string& path) {
    for (int wait = 0; wait < 200 && !std::filesystem::exists(path); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return std::filesystem::exists(path);
}

// The left folder holds a subfolder and three files, one named with a space and a semicolon to
// test quoting. The right folder is empty.
class CommandLineWidget : public testing_support::FrameTestBench {
protected:
    void SetUp() override {
        left = testing_support::CurrentTestRoot() + "/left";
        right = testing_support::CurrentTestRoot() + "/right";
        std::filesystem::create_directories(left + "/sub");
        std::filesystem::create_directories(right);
        for (const char* name : {"a b;c", "b.txt", "c.txt"}) std::ofstream(left + "/" + name) << name;
        Open();
    }
    // Open is kept apart from SetUp so that a test can rebuild the frame after writing settings
    // the frame reads when it opens.
    void Open() {
        OpenFrame(left, right);
        ASSERT_TRUE(ShowActive());
        Activate(0);
    }
    AddressBar& Bar() { return frame->Address(); }
    QLineEdit* Edit() { return Bar().Edit(); }
    // Focus can land on either the combo box or its line edit, so either one counts as the field
    // having focus.
    bool EditHasFocus() { return Edit()->hasFocus() || Bar().Combo()->hasFocus(); }
    // Clearing the field first makes the typed text replace any earlier text. processEvents then
    // lets the command's effects on focus and the status bar settle.
    void Type(const std::string& text) {
        Bar().SetText("");
        QTest::keyClicks(Edit(), QString::fromStdString(text));
        QTest::keyClick(Edit(), Qt::Key_Return);
        QApplication::processEvents();
    }
    std::string Message() { return frame->StatusBar().MessageText().toStdString(); }

    std::string left, right;
};

}  // namespace

// F10 must show a hidden bar, write "$ " into it with the cursor after the prefix and nothing
// selected, and put the start prompt in the status bar.
TEST_F(CommandLineWidget, F10AndRunCommandPutThePrefixIntoTheShownBar) {
    Bar().setVisible(false);
    Key(Qt::Key_F10);
    EXPECT_TRUE(Bar().isVisible());
    EXPECT_EQ(Edit()->text(), QStringLiteral("$ "));
    EXPECT_TRUE(EditHasFocus());
    EXPECT_EQ(Edit()->cursorPosition(), 2);
    EXPECT_FALSE(Edit()->hasSelectedText());
    EXPECT_EQ(Message(), AddressCommandLine::kStartPrompt);

    // Focus goes back to the pane so that RunCommand is routed again; that command writes the "> "
    // prefix instead.
    Activate(0);
    ASSERT_TRUE(frame->Router().Execute(command::RunCommand));
    EXPECT_EQ(Edit()->text(), QStringLiteral("> "));
    EXPECT_TRUE(EditHasFocus());
}

TEST_F(CommandLineWidget, ACommandTypedAndReturnRunsInTheActiveFolderAndIsRepeatedWithAltF10) {
    // Shift+Tab from the pane moves focus into the address bar. $N then becomes the focused name
    // "a b;c", which must reach touch as a single argument.
    Focus(0, "a b;c");
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(EditHasFocus());
    Type("> touch $P/made-by-command $N.copy");
    EXPECT_TRUE(AppearsSoon(left + "/made-by-command"));
    EXPECT_TRUE(AppearsSoon(left + "/a b;c.copy"));
    EXPECT_TRUE(Pane(0).CurrentView()->hasFocus()) << "success gives the pane the focus";

    std::filesystem::remove(left + "/made-by-command");
    // The file was removed first, so its reappearance proves that Alt+F10 ran the newest command
    // again.
    Key(Qt::Key_F10, Qt::AltModifier);
    EXPECT_TRUE(AppearsSoon(left + "/made-by-command"));

    // Closing and destroying the frame saves the history, so entry "0" in the store is the command
    // exactly as typed.
    frame->close();
    frame.reset();
    EXPECT_EQ(store->ReadSettingString(kCommandHistorySection, "0", ""), "> touch $P/made-by-command $N.copy");
}

// With no history, Alt+F10 only reports that the history is empty. A command that cannot run stays
// in the field with its leading spaces, fully selected so it can be retyped, and is not added to
// the history.
TEST_F(CommandLineWidget, AFailedCommandStaysSelectedAndAnEmptyHistoryIsSaid) {
    Key(Qt::Key_F10, Qt::AltModifier);
    EXPECT_EQ(Message(), kHistoryEmptyMessage);

    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    Type("  > quorvane-no-such-program $N");
    EXPECT_EQ(Message(), kCannotExecuteMessage);
    EXPECT_TRUE(EditHasFocus());
    EXPECT_EQ(Edit()->selectedText(), Edit()->text());
    EXPECT_EQ(Edit()->text(), QStringLiteral("  > quorvane-no-such-program $N"));
    EXPECT_TRUE(frame->CommandLine().Runner().History().Empty());
}

TEST_F(CommandLineWidget, EnvironmentVariablesInATypedFolderAreExpanded) {
    ::setenv("QUORVANE_TEST_FOLDER", left.c_str(), 1);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    Type("%QUORVANE_TEST_FOLDER%/sub");
    EXPECT_EQ(Pane(0).Logic().Folder()->Path(), left + "/sub");

    // Rejected: the text comes back as typed, not expanded.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    // A folder that does not exist is rejected. The field gets back the unexpanded text, selected.
    Type("%QUORVANE_TEST_FOLDER%/absent");
    EXPECT_EQ(Edit()->text(), QStringLiteral("%QUORVANE_TEST_FOLDER%/absent"));
    EXPECT_EQ(Edit()->selectedText(), Edit()->text());
    ::unsetenv("QUORVANE_TEST_FOLDER");
}

TEST_F(CommandLineWidget, TheEditFieldsKeysPickNamesMoveThePaneAndGoBack) {
    // Ctrl+Return appends the focused name, and a single undo removes it. Ctrl+Down and Ctrl+Up
    // move the pane's focus while the field keeps the keyboard focus. A name with a space and a
    // semicolon is appended single-quoted.
    Focus(0, "b.txt");
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    Bar().SetText("> cat ");
    Edit()->end(false);
    QTest::keyClick(Edit(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Edit()->text(), QStringLiteral("> cat b.txt"));
    Edit()->undo();
    EXPECT_EQ(Edit()->text(), QStringLiteral("> cat "));
    QTest::keyClick(Edit(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Focused(0), "c.txt");
    EXPECT_TRUE(EditHasFocus());
    QTest::keyClick(Edit(), Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(Edit(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Focused(0), "a b;c");
    QTest::keyClick(Edit(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Edit()->text(), QStringLiteral("> cat 'a b;c'")) << "one word in a command";

    frame->FolderTreeBar().hide();  // Shift+Tab and Ctrl+Tab go to the tree while it shows
    // FocusCombo puts the focus back into the field before each key, so every key is tested on its
    // own for returning the focus to the pane.
    for (auto [key, modifiers] : {std::pair{Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier},
                                  {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Tab, Qt::ControlModifier}}) {
        ASSERT_TRUE(Bar().FocusCombo());
        QTest::keyClick(Edit(), key, modifiers);
        EXPECT_TRUE(Pane(0).CurrentView()->hasFocus()) << key;
    }
}

TEST_F(CommandLineWidget, RunHistoryPutsThePickedCommandIntoTheFieldWithoutRunningIt) {
    // The history entry is written before the frame is rebuilt, so the new frame's runner loads
    // it.
    store->WriteSettingString(kCommandHistorySection, "0", "> touch $P/picked");
    frame.reset();
    Open();
    // The handler is registered before the key press that opens the picker, and it accepts the
    // dialog.
    WhenDialogShows<HistoryPickerDialog>([](HistoryPickerDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(AddressCommandLine::kHistoryTitle));
        dialog.accept();
    });
    Key(Qt::Key_F10, Qt::ControlModifier);
    EXPECT_EQ(Edit()->text(), QStringLiteral("> touch $P/picked"));
    QApplication::processEvents();
    EXPECT_TRUE(EditHasFocus());
    // The picked command is only placed in the field, so the file it would create must not exist.
    EXPECT_FALSE(std::filesystem::exists(left + "/picked"));
}
