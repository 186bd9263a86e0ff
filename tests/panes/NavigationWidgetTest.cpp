// Navigation in the real window with real key presses on the offscreen
// platform: walking the history, mirror browsing in two parallel trees,
// bookmarks, the pane keys and typed folders and filters in the address bar.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "FrameTestBench.h"
#include "TemporaryHome.h"
#include "frame/AddressBar.h"
#include "panes/PaneGoCommands.h"
#include "panes/PaneCaptionStrip.h"
#include "ui/CommandIds.h"
#include "ui/ProgressSBar.h"

using namespace quorvane;

namespace {

// Builds two parallel trees, e/a/b and f/x/b, each with sub/deeper and a sibling z, so mirror
// browsing finds a counterpart for every move. The files give Backspace, filters, typed paths and
// link targets something to focus.
class NavigationWidgetTest : public testing_support::FrameTestBench {
protected:
    void SetUp() override {
        root = testing_support::CurrentTestRoot() + "/trees";
        for (const char* folder : {"e/a/b/sub/deeper", "e/a/z", "f/x/b/sub/deeper", "f/x/z"})
            std::filesystem::create_directories(root + "/" + folder);
        for (const char* file : {"e/a/b/one.txt", "e/a/b/sub/in.txt", "e/a/b/sub/in.cpp", "f/x/b/sub/other.txt"})
            std::ofstream(root + "/" + file) << "data";
    }

    // Requires the window to be active so that key presses reach it, and makes the left pane
    // active. Keys then go to pane 0 unless Tab moves them.
    void Start(const std::string& leftFolder, const std::string& rightFolder) {
        OpenFrame(leftFolder, rightFolder);
        ASSERT_TRUE(ShowActive());
        Activate(0);
    }
    // Path of the folder shown in a pane, where 0 is the left pane and 1 the right.
    std::string Path(int index) { return Pane(index).Logic().Folder()->Path(); }

    std::string root;
};

}  // namespace

// Return enters the focused folder and puts its path in the window title. Backspace goes to the
// parent and focuses the folder it came from. Alt+Right and Alt+Left walk forward and back,
// restoring the remembered focus without adding entries, so the history stays at 2.
TEST_F(NavigationWidgetTest, ReturnBackspaceAndAltArrowsWalkTheHistory) {
    Start(root + "/e/a/b", root + "/f");
    Focus(0, "sub");
    Key(Qt::Key_Return);
    EXPECT_EQ(Path(0), root + "/e/a/b/sub");
    EXPECT_EQ(frame->windowTitle().toStdString(), "Quorvane - " + root + "/e/a/b/sub");
    Focus(0, "in.txt");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Path(0), root + "/e/a/b");
    EXPECT_EQ(Focused(0), "sub") << "the folder one came from";
    Key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Path(0), root + "/e/a/b/sub");
    EXPECT_EQ(Focused(0), "in.txt");
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Path(0), root + "/e/a/b");
    EXPECT_EQ(Pane(0).Logic().Navigator().History().Count(), 2);

    // Ctrl+Backspace opens the desktop location, and once there the Go Desktop command is
    // disabled. The desktop is not recorded, so the history cursor still rests on e/a/b: Alt+Right
    // goes to sub, Alt+Left comes back, and the right pane never moves.
    Key(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(Pane(0).Logic().Folder()->Location(), "desktop:");
    frame->Router().UpdateStates();
    EXPECT_FALSE(frame->Router().Action(command::GoDesktop)->isEnabled());
    Key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Path(0), root + "/e/a/b/sub") << "virtual folders are not in the history";
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Path(0), root + "/e/a/b");
    EXPECT_EQ(Path(1), root + "/f");
}

// Tab makes the right pane active, with keyboard focus in its view. In Details view Left switches
// panes, while in List view Right only moves within the pane. Shift+Tab lands on the address bar,
// either the combo or its line edit.
TEST_F(NavigationWidgetTest, TabAndTheArrowsOfDetailsViewSwitchPanesAndShiftTabGoesToTheAddressBar) {
    Start(root + "/e", root + "/f");
    Key(Qt::Key_Tab);
    EXPECT_EQ(&frame->ActivePane(), &Pane(1));
    EXPECT_TRUE(Pane(1).CurrentView()->hasFocus());
    Pane(1).SetViewStyle(ViewStyle::Details);
    Key(Qt::Key_Left);
    EXPECT_EQ(&frame->ActivePane(), &Pane(0));
    Pane(0).SetViewStyle(ViewStyle::List);
    Key(Qt::Key_Right);  // List view: an ordinary move
    EXPECT_EQ(&frame->ActivePane(), &Pane(0));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(frame->Address().Combo()->hasFocus() || frame->Address().Edit()->hasFocus());
}

TEST_F(NavigationWidgetTest, MirrorBrowsingInTwoParallelTrees) {
    Start(root + "/e/a/b", root + "/f/x/b");
    // Ctrl+M turns mirroring on, and the action shows as checked only after UpdateStates. From
    // then on, each move of the left pane is repeated on the right at the same relative place.
    Key(Qt::Key_M, Qt::ControlModifier);
    frame->Router().UpdateStates();
    EXPECT_TRUE(frame->Router().Action(command::MirrorBrowsing)->isChecked());
    Focus(0, "sub");
    Key(Qt::Key_Return);
    EXPECT_EQ(Path(1), root + "/f/x/b/sub");
    Focus(0, "deeper");
    Key(Qt::Key_Return);
    EXPECT_EQ(Path(1), root + "/f/x/b/sub/deeper");
    // Three Backspaces from e/a/b/sub/deeper reach e/a, and the right pane follows up to f/x.
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Path(0), root + "/e/a");
    EXPECT_EQ(Path(1), root + "/f/x");
    Focus(0, "z");
    Key(Qt::Key_Return);
    EXPECT_EQ(Path(1), root + "/f/x/z");
    // Ctrl+M toggles mirroring off, so the next Backspace, from e/a/z to e/a, leaves the right
    // pane at f/x/z.
    Key(Qt::Key_M, Qt::ControlModifier);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Path(0), root + "/e/a");
    EXPECT_EQ(Path(1), root + "/f/x/z") << "switched off";
}

// Before bookmark 1 is set, its menu entry invites Ctrl+Shift+1 and is disabled. Bookmarks live in
// the panes' shared state, so one set in the left pane takes the right pane to e/a with Ctrl+1.
// Menu texts change only when RefreshBookmarkTexts is called.
TEST_F(NavigationWidgetTest, BookmarksAreSetWithCtrlShiftDigitUsedWithCtrlDigitAndNamedInTheMenu) {
    Start(root + "/e/a", root + "/f");
    CommandRouter& router = frame->Router();
    PaneGoCommands::RefreshBookmarkTexts(router, Pane(0).Logic().Navigator().Shared().bookmarks);
    EXPECT_EQ(router.Action(command::GoToBookmark0 + 1)->text(), QStringLiteral("(press Ctrl+Shift+1 to set)"));
    router.UpdateStates();
    EXPECT_FALSE(router.Action(command::GoToBookmark0 + 1)->isEnabled());

    Key(Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(frame->StatusBar().MessageText(), QStringLiteral("Bookmark set ok."));
    Key(Qt::Key_Tab);
    Key(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(Path(1), root + "/e/a");
    PaneGoCommands::RefreshBookmarkTexts(router, Pane(0).Logic().Navigator().Shared().bookmarks);
    EXPECT_EQ(router.Action(command::GoToBookmark0 + 1)->text().toStdString(), "&1: \"" + root + "/e/a\"\tCtrl+1");
}

TEST_F(NavigationWidgetTest, TypedFoldersAndFiltersInTheAddressCombo) {
    Start(root + "/e/a/b", root + "/f");
    AddressBar& address = frame->Address();
    EXPECT_EQ(address.Entries().front(), root + "/e/a/b") << "the active pane's folder heads the list";
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClicks(address.Edit(), QStringLiteral("sub/*.txt"));
    QTest::keyClick(address.Edit(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Path(0), root + "/e/a/b/sub");
    EXPECT_EQ(Pane(0).Logic().FilterText(), "*.txt");
    EXPECT_EQ(Pane(0).Logic().List().Count(), 2) << "deeper and in.txt";
    EXPECT_EQ(address.Text(), root + "/e/a/b/sub/*.txt");
    EXPECT_TRUE(Pane(0).CurrentView()->hasFocus());
    EXPECT_EQ(address.Entries().front(), root + "/e/a/b/sub");

    // Rejected: the text stays, selected, and the pane says why.
    address.FocusCombo();
    address.SetText("s*b/*.txt");
    QTest::keyClick(address.Edit(), Qt::Key_Return);
    EXPECT_EQ(address.Edit()->text(), QStringLiteral("s*b/*.txt"));
    EXPECT_EQ(address.Edit()->selectedText(), QStringLiteral("s*b/*.txt"));
    EXPECT_EQ(frame->StatusBar().MessageText(), QStringLiteral("The CPU cannot make any sense of the last input"));
    EXPECT_EQ(Path(0), root + "/e/a/b/sub");
}

// With sticky selection on (Alt+S), a typed file path opens the file's folder, focuses the file
// and selects only it. FindTarget on a symbolic link does the same in the target's folder.
TEST_F(NavigationWidgetTest, ATypedFileAndALinksTargetAreSelectedAlsoInStickyMode) {
    // The link sits in e/a and its target in e/a/b, so following it changes folder.
    std::filesystem::create_symlink(root + "/e/a/b/one.txt", root + "/e/a/link.txt");
    Start(root + "/e/a", root + "/f");
    auto selected = [this] {
        std::vector<std::string> names;
        for (const PaneItem* item : Pane(0).Logic().List().SelectedItems()) names.push_back(item->name);
        return names;
    };
    Key(Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(Pane(0).Logic().Settings().bStickySelection, 1);

    AddressBar& address = frame->Address();
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    // Typed where the window's keys go: the combo box, which hands them to its line edit.
    QWidget* typing = QApplication::focusWidget();
    ASSERT_TRUE(typing == address.Combo() || typing == address.Edit());
    QTest::keyClicks(typing, QStringLiteral("b/sub/in.txt"));
    QTest::keyClick(typing, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Path(0), root + "/e/a/b/sub");
    EXPECT_EQ(Focused(0), "in.txt");
    EXPECT_EQ(selected(), std::vector<std::string>{"in.txt"});

    // Rereads e/a directly so that link.txt is listed again.
    ASSERT_NE(Pane(0).Logic().ReadFolder(root + "/e/a"), ReadResult::Failed);
    Focus(0, "link.txt");
    frame->Router().UpdateStates();
    ASSERT_TRUE(frame->Router().Execute(command::FindTarget));  // as from the Go menu: no key held
    QApplication::processEvents();
    EXPECT_EQ(Path(0), root + "/e/a/b");
    EXPECT_EQ(Focused(0), "one.txt");
    EXPECT_EQ(selected(), std::vector<std::string>{"one.txt"});
}

// Stored combo sizes are checked at start: a width of 49 is rewritten as 280, while a height of
// 600 is kept as stored.
TEST_F(NavigationWidgetTest, FolderComboSizesAreValidatedAndItsListIsKeptAcrossRuns) {
    store->WriteSettingInt("MainFrame Settings", "nFolderComboWidth", 49);
    store->WriteSettingInt("MainFrame Settings", "nFolderComboHeight", 600);
    Start(root + "/e", root + "/f");
    EXPECT_EQ(store->ReadSettingInt("MainFrame Settings", "nFolderComboWidth", -1), 280);
    EXPECT_EQ(store->ReadSettingInt("MainFrame Settings", "nFolderComboHeight", -1), 600);
    // Tab makes the right pane active last, so when the frame closes its folder f is stored at
    // index 0, ahead of e.
    Key(Qt::Key_Tab);  // the right pane's folder goes first
    frame->close();
    frame.reset();
    EXPECT_EQ(store->ReadSettingString("FolderCombo History", "0", ""), root + "/f");
    EXPECT_EQ(store->ReadSettingString("FolderCombo History", "1", ""), root + "/e");
    // On the next start the active pane's folder e/a heads the list, followed by the stored
    // entries in their stored order.
    Start(root + "/e/a", root + "/f");
    std::vector<std::string> entries = frame->Address().Entries();
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0], root + "/e/a");
    EXPECT_EQ(entries[1], root + "/f");
    EXPECT_EQ(entries[2], root + "/e");
}

TEST_F(NavigationWidgetTest, CtrlShiftLetterOpensADriveAndAltUpDownWalkTheSelection) {
    Start(root + "/e/a/b", root + "/f");
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    // Ctrl+Shift+A opens the root of drive A in the active pane.
    EXPECT_EQ(Path(0), Pane(0).Logic().Navigator().Shared().drives.Root('A'));

    Pane(0).Logic().Navigator().BrowseToText(root + "/e/a/b/sub");
    PaneList& list = Pane(0).Logic().List();
    ASSERT_EQ(list.Count(), 3);
    list.SetSelected(0, true);
    list.SetSelected(2, true);
    list.SetFocused(0);
    // Alt+Down moves the focus to the next selected row, skipping row 1. From the last selected
    // row it wraps to the first, says so in the status bar, and leaves the selection untouched.
    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(list.Focused(), 2);
    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(list.Focused(), 0);
    EXPECT_EQ(frame->StatusBar().MessageText(), QStringLiteral("Cursor warped round the pane"));
    EXPECT_EQ(list.SelectedCount(), 2) << "only the focus moves";
}

TEST_F(NavigationWidgetTest, SameFolderBothWaysAndTheCaptionDoubleClick) {
    Start(root + "/e/a/b", root + "/f/x");
    Key(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(Path(1), root + "/e/a/b");
    EXPECT_EQ(Pane(1).findChild<PaneCaptionStrip*>()->ShownText().toStdString(), root + "/e/a/b");
    Pane(1).Logic().Navigator().BrowseToText(root + "/f/x/z");
    Key(Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Path(0), root + "/f/x/z") << "with Alt the inactive pane's folder comes to the active one";

    // Double-clicking the caption strip goes to the parent folder: from f/x/z to f/x.
    QTest::mouseDClick(Pane(0).findChild<PaneCaptionStrip*>(), Qt::LeftButton);
    EXPECT_EQ(Path(0), root + "/f/x");
}

TEST_F(NavigationWidgetTest, SwappingThePanesIsNoMoveToMirror) {
    // Mirrored, the left pane's move to f/x would send the right pane to a folder that does not exist.
    Start(root + "/e/a/b", root + "/f/x");
    Key(Qt::Key_M, Qt::ControlModifier);
    Key(Qt::Key_R, Qt::ControlModifier);  // a command aimed at the left pane makes it the source
    Focus(0, "one.txt");
    // Ctrl+U swaps the panes' folders, and the right pane keeps one.txt focused. Mirroring stays
    // on but does not act on the swap: the right pane ends at e/a/b, not at a mirrored
    // counterpart.
    Key(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(Path(0), root + "/f/x");
    EXPECT_EQ(Path(1), root + "/e/a/b");
    EXPECT_EQ(Focused(1), "one.txt");
    EXPECT_TRUE(Pane(0).Logic().Navigator().Shared().mirror.IsOn());
}
