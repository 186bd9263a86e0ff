// Find text in files in the real window: Ctrl+G, the "Find in files" dialog
// with its histories and options, the selection it makes in the pane, its
// messages, and the "Grep Settings" it keeps for the run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <filesystem>
#include <functional>
#include <set>

#include "FifoUnblocker.h"
#include "FrameTestBench.h"
#include "ModalBoxAnswerer.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "WhenDialogShows.h"
#include "editor/EditorShared.h"
#include "editor/EditorWindows.h"
#include "panes/PaneListModel.h"
#include "search/FindInFilesDialog.h"
#include "search/GrepSettings.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"
#include "ui/ProgressSBar.h"

using namespace quorvane;
using testing_support::WriteFileBytes;
using Names = std::set<std::string>;

namespace {

// Fixture for these tests. Every test writes its files under folder, the "files" directory inside
// the test root, before calling Open, so the pane's first read already lists them. beeps counts
// the status bar's beeper calls, and the tests expect one per finished search, whatever its
// outcome.
class FindTextInFilesWidgetTest : public testing_support::FrameTestBench {
protected:
    void SetUp() override {
        root = testing_support::CurrentTestRoot();
        folder = root + "/files";
        std::filesystem::create_directories(folder);
    }
    // Shows the frame on folder with pane 0 active and sorted by name, so rows come in name order.
    // The beeper is swapped in last, so beeps made while the frame was opening are not counted.
    void Open() {
        OpenFrame(folder, root);
        ASSERT_TRUE(ShowActive());
        Activate(0);
        Logic().SetSortKey(SortKey::Name);
        frame->StatusBar().SetBeeper([this] { ++beeps; });
    }
    quorvane::Pane& Logic() { return frame->PaneAt(0).Logic(); }
    // The selection of pane 0 as a set of names, so comparisons ignore the order of the list.
    Names Selected() {
        Names names;
        for (PaneItem* item : Logic().List().SelectedItems()) names.insert(item->name);
        return names;
    }
    std::string Message() { return frame->StatusBar().MessageText().toStdString(); }
    // Ctrl+G with the dialog answered by answer; false when no dialog came.
    bool FindWith(const std::function<void(FindInFilesDialog&)>& answer) {
        // The handler is registered before Ctrl+G is sent because the dialog appears while Key
        // runs and must be answered while it is showing; shown then tells whether it ever came.
        bool shown = false;
        WhenDialogShows<FindInFilesDialog>([&](FindInFilesDialog& dialog) {
            shown = true;
            answer(dialog);
        });
        // Ctrl+G goes to the active window, so when an earlier dialog left none active the frame
        // is made active and pending events are processed first.
        if (!QApplication::activeWindow()) {  // back from a dialog: the window manager's part
            QApplication::setActiveWindow(frame.get());
            QApplication::processEvents();
        }
        Key(Qt::Key_G, Qt::ControlModifier);
        return shown;
    }
    bool Find(const QString& text, const QString& types) {
        // Types both texts and clicks Find, leaving the check boxes as the dialog shows them.
        return FindWith([&](FindInFilesDialog& dialog) {
            dialog.TextCombo()->setEditText(text);
            dialog.FileTypesCombo()->setEditText(types);
            dialog.FindButton()->click();
        });
    }

    std::string root, folder;
    int beeps = 0;
};

TEST_F(FindTextInFilesWidgetTest, CtrlGSelectsExactlyTheFilesOfTheTypesThatContainTheText) {
    WriteFileBytes(folder + "/a.txt", "the first needle");
    WriteFileBytes(folder + "/b.txt", "only hay");
    WriteFileBytes(folder + "/c.log", "a needle of another type");
    WriteFileBytes(folder + "/d.md", "A NEEDLE IN CAPITALS");
    WriteFileBytes(folder + "/e.txt", std::string("\x01\x02 needle", 9));  // not text: passed over
    // A file outside the folder, reached only through link.txt. The link is followed for its
    // content, so link.txt is expected among the results.
    WriteFileBytes(root + "/outside/target.dat", "a needle behind a link");
    std::filesystem::create_symlink(root + "/outside/target.dat", folder + "/link.txt");
    // A directory whose name matches *.txt and holds the text; it is never selected.
    std::filesystem::create_directories(folder + "/needle.txt");
    // A fifo with a .txt name. Opening a fifo for reading can wait for a writer, and the test
    // takes Unblocked() staying false as proof that the search never opened it.
    ASSERT_EQ(::mkfifo((folder + "/pipe.txt").c_str(), 0600), 0);
    testing_support::FifoUnblocker unblocker(folder + "/pipe.txt");
    Open();
    // b.txt is selected before the search and lacks the text, so its absence from the result shows
    // that the search replaces the selection rather than adding to it.
    Focus(0, "b.txt");
    Key(Qt::Key_Space);
    ASSERT_EQ(Selected(), Names{"b.txt"});

    bool answered = FindWith([&](FindInFilesDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Find in files"));
        EXPECT_EQ(dialog.FolderField()->text().toStdString(), Logic().Folder()->DisplayName());
        EXPECT_EQ(dialog.FileTypesCombo()->currentText(), QStringLiteral("*.*")) << "a new types history";
        EXPECT_FALSE(dialog.MatchCaseBox()->isChecked());
        EXPECT_FALSE(dialog.WholeWordsBox()->isChecked());
        EXPECT_FALSE(dialog.NonTextBox()->isChecked());
        dialog.TextCombo()->setEditText(QStringLiteral("needle"));
        // Two masks joined by a comma, with leading blanks that are trimmed, as the history later
        // holds "*.txt,*.md".
        dialog.FileTypesCombo()->setEditText(QStringLiteral("  *.txt,*.md"));
        dialog.FindButton()->click();
    });
    ASSERT_TRUE(answered);
    // a.txt and link.txt match, and so does d.md because Match case is off. b.txt lacks the text,
    // c.log is of another type, e.txt is not text, needle.txt is a directory and pipe.txt is a
    // fifo.
    EXPECT_EQ(Selected(), (Names{"a.txt", "d.md", "link.txt"}));
    EXPECT_EQ(Message(), "Files containing specified string selected for further action");
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(unblocker.Unblocked()) << "the fifo was opened for reading";

    // Both texts head their histories; the editor finds with the same one.
    ASSERT_TRUE(FindWith([](FindInFilesDialog& dialog) {
        EXPECT_EQ(dialog.TextCombo()->currentText(), QStringLiteral("needle"));
        EXPECT_EQ(dialog.FileTypesCombo()->currentText(), QStringLiteral("*.txt,*.md"));
        // The new "*.txt,*.md" at the head and the "*.*" offered at first.
        EXPECT_EQ(dialog.FileTypesCombo()->count(), 2);
        // With non-text files searched and case matched, e.txt joins the result and d.md, whose
        // text is in capitals, drops out.
        dialog.NonTextBox()->setChecked(true);
        dialog.MatchCaseBox()->setChecked(true);
        dialog.FindButton()->click();
    }));
    EXPECT_EQ(Selected(), (Names{"a.txt", "e.txt", "link.txt"}));
    EXPECT_EQ(EditorWindows::Instance().Shared().FindHistory().MostRecent(), "needle");
}

TEST_F(FindTextInFilesWidgetTest, TellsWhenNoFileIsOfTheTypesOrNoneContainsTheText) {
    WriteFileBytes(folder + "/a.txt", "some text");
    WriteFileBytes(folder + "/b.txt", "more text");
    Open();
    // The cases are a type no file has, a text no file holds, a types text of only separators and
    // blanks, and an empty types text. The empty one counts as *.*, so the last search succeeds on
    // b.txt alone.
    struct Case {
        QString text, types;
        std::string message;
    } cases[] = {
        {QStringLiteral("text"), QStringLiteral("*.doc"), "No files match the specified type filter"},
        {QStringLiteral("absent"), QStringLiteral("*.txt"), "No matching file contains the specified string"},
        {QStringLiteral("text"), QStringLiteral(", ,"), "The specified file filter is invalid"},
        {QStringLiteral("more"), QStringLiteral(""), "Files containing specified string selected for further action"},
    };
    for (const Case& c : cases) {
        beeps = 0;
        ASSERT_TRUE(Find(c.text, c.types));
        EXPECT_EQ(Message(), c.message) << c.text.toStdString();
        EXPECT_EQ(beeps, 1) << c.text.toStdString();
    }
    EXPECT_EQ(Selected(), Names{"b.txt"}) << "an empty types text is *.*";
}

TEST_F(FindTextInFilesWidgetTest, AnEmptyTextIsRefusedAndTheDialogStays) {
    WriteFileBytes(folder + "/a.txt", "text");
    Open();
    // Created before the click so the warning box opened over the dialog is answered, and its text
    // and icon are recorded for the checks inside the handler.
    ModalBoxAnswerer warning;
    bool cancelled = false;
    ASSERT_TRUE(FindWith([&](FindInFilesDialog& dialog) {
        dialog.TextCombo()->setEditText(QString());
        dialog.FindButton()->click();
        EXPECT_TRUE(warning.seen);
        EXPECT_EQ(warning.text, QStringLiteral("Find text is not specified"));
        EXPECT_EQ(warning.icon, QMessageBox::Warning);
        EXPECT_TRUE(dialog.isVisible());
        QWidget* focus = dialog.focusWidget();
        // An editable combo box may hand its focus to its line edit, so either widget counts as
        // focus returned to the text field.
        EXPECT_TRUE(focus == dialog.TextCombo() || focus == dialog.TextCombo()->lineEdit());
        // The refused Find leaves the dialog open, so the handler closes it itself; cancelled
        // proves this path ran.
        dialog.reject();
        cancelled = true;
    }));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(frame->StatusBar().MessageText(), frame->StatusBar().IdleText()) << "nothing was searched";
    EXPECT_EQ(beeps, 0);
}

TEST_F(FindTextInFilesWidgetTest, TheFirstFileFoundIsBroughtIntoView) {
    // 400 files, f100 to f499; all names have three digits, so name order is numeric order. The
    // last 50, from f450 on, hold the text.
    for (int i = 100; i < 500; ++i) WriteFileBytes(folder + "/f" + std::to_string(i) + ".txt", i >= 450 ? "needle" : "hay");
    Open();
    // The view starts at f100, the top row, so the first match f450 lies 350 rows below and has to
    // be scrolled to.
    Focus(0, "f100.txt");
    ASSERT_TRUE(Find(QStringLiteral("needle"), QStringLiteral("*.txt")));
    EXPECT_EQ(Logic().List().SelectedCount(), 50);
    QAbstractItemView* view = frame->PaneAt(0).CurrentView();
    // It is enough for the rectangle of f450's row to overlap the viewport, even partly.
    QRect first = view->visualRect(frame->PaneAt(0).Model().index(Row(0, "f450.txt"), 0));
    EXPECT_TRUE(view->viewport()->rect().intersects(first)) << "f450.txt is out of view";
}

TEST_F(FindTextInFilesWidgetTest, SitsInTheMarkMenuAndTheToolBarForFileSystemFoldersOnly) {
    Open();
    QAction* action = frame->Router().Action(command::FindTextInFiles);
    EXPECT_EQ(action->text(), QStringLiteral("Containing &text..."));
    EXPECT_EQ(action->toolTip(), QStringLiteral("Select files that contain some specified text string"));
    EXPECT_TRUE(frame->ToolBar().actions().contains(action));
    QMenu* advanced = nullptr;
    // Walks the menu bar to the "&Mark" menu and its "A&dvanced" submenu, matching texts with
    // their mnemonics; advanced stays null if either is missing.
    for (QAction* menu : frame->menuBar()->actions())
        if (menu->text() == QStringLiteral("&Mark"))
            for (QAction* entry : menu->menu()->actions())
                if (entry->text() == QStringLiteral("A&dvanced")) advanced = entry->menu();
    ASSERT_NE(advanced, nullptr);
    EXPECT_TRUE(advanced->actions().contains(action));
    // Enabled states are read only after UpdateStates, so each check reflects the folder the pane
    // holds at that moment.
    frame->Router().UpdateStates();
    EXPECT_TRUE(action->isEnabled());
    // "computer:" is read as a folder outside the file system, and there the command is disabled.
    ASSERT_NE(Logic().ReadFolder("computer:"), ReadResult::Failed);
    frame->Router().UpdateStates();
    EXPECT_FALSE(action->isEnabled());
}

// Nothing is read or written while the dialog was never opened; once it was,
// what it shows comes from the store and goes back at exit.
TEST_F(FindTextInFilesWidgetTest, GrepSettingsAreLoadedByTheDialogAndSavedOnlyThen) {
    Open();
    // Closing the frame and saving every registered setting without the dialog ever shown must
    // leave the grep sections untouched; the defaults -1 and "" coming back prove it.
    frame.reset();
    chain.SaveAllSettings(*store, general);
    EXPECT_EQ(store->ReadSettingInt(kGrepSettingsSection, "bMatchCase", -1), -1);
    EXPECT_EQ(store->ReadSettingString(kGrepFileTypesHistorySection, "0", ""), "");

    WriteFileBytes(folder + "/a.txt", "needle");
    // Stored before reopening; the dialog shows these values when it first appears.
    store->WriteSettingInt(kGrepSettingsSection, "bMatchCase", 1);
    store->WriteSettingString(kGrepFindHistorySection, "0", "older");
    Open();
    ASSERT_TRUE(FindWith([](FindInFilesDialog& dialog) {
        EXPECT_TRUE(dialog.MatchCaseBox()->isChecked());
        EXPECT_EQ(dialog.TextCombo()->currentText(), QStringLiteral("older"));
        EXPECT_EQ(dialog.FileTypesCombo()->currentText(), QStringLiteral("*.*"));
        dialog.WholeWordsBox()->setChecked(true);
        dialog.TextCombo()->setEditText(QStringLiteral("needle"));
        dialog.FindButton()->click();
    }));
    EXPECT_EQ(Selected(), Names{"a.txt"});
    frame.reset();
    // The saved state holds the stored Match case, the newly checked Whole words, the unchecked
    // non-text option, the new text ahead of "older", and "*.*" as the only types entry.
    chain.SaveAllSettings(*store, general);
    EXPECT_EQ(store->ReadSettingInt(kGrepSettingsSection, "bMatchCase", -1), 1);
    EXPECT_EQ(store->ReadSettingInt(kGrepSettingsSection, "bWordsOnly", -1), 1);
    EXPECT_EQ(store->ReadSettingInt(kGrepSettingsSection, "bSearchBinFiles", -1), 0);
    EXPECT_EQ(store->ReadSettingString(kGrepFindHistorySection, "0", ""), "needle");
    EXPECT_EQ(store->ReadSettingString(kGrepFindHistorySection, "1", ""), "older");
    EXPECT_EQ(store->ReadSettingString(kGrepFileTypesHistorySection, "0", ""), "*.*");
}

}  // namespace
