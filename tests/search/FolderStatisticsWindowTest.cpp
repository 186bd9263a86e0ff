// Folder data (Ctrl+D) in the real main window: the statistics window with
// its texts and images, its "dirData" menu (Browse, the two sorts, Print),
// the command's messages, and "Folder Data Settings" written at exit only
// when the command was used.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <set>

#include "FrameTestBench.h"
#include "ScriptedUserPort.h"
#include "ModalBoxAnswerer.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "core/TemporaryFiles.h"
#include "editor/EditorDoc.h"
#include "editor/EditorFrame.h"
#include "editor/EditorView.h"
#include "editor/EditorWindows.h"
#include "search/FolderDataCommand.h"
#include "search/FolderDataSettings.h"
#include "search/FolderStatisticsWindow.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"
#include "ui/ProgressSBar.h"

using namespace quorvane;
using testing_support::CurrentTestRoot;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;
namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// Opens the main window on a small built tree, presses Ctrl+D, and checks the statistics window
// that opens: the root and child lines, their order under each sort, the context menu's entries,
// Browse moving the active pane, Print writing a tab-indented listing and opening it in the
// editor, and the settings kept in memory and written only once the command has run. SetUp builds
// the tree and clears temporary files and editor windows, and TearDown clears them again. CtrlD
// finds the new window by comparing the visible top-level windows before and after the key.
// ContextMenu drives the popup from a zero-delay timer, so the menu is already showing when the
// timer acts. The expected lines are constants that follow from MakeTree's sizes and counts.
const std::string kRootLine = "4kB \"stats\": Sub-Folders=4, Files=3";
// On disk the folder is "BIGDIR", but the line expects "Bigdir", so the window does not show the
// name in its raw on-disk case. Its one 600-byte file gives 1kB.
const std::string kBigLine = "1kB \"Bigdir\": Sub-Folders=0, Files=1";
// Small holds one 100-byte file, shown as 0kB, and the empty "odd?name" folder, which gives
// Sub-Folders=1 and Files=1. The root's Sub-Folders=4 counts odd?name as well as its own three
// folders.
const std::string kSmallLine = "0kB \"Small\": Sub-Folders=1, Files=1";
const std::string kEmptyLine = "0kB \"empty\": Sub-Folders=0, Files=0";
// The 3000-byte a.bin is about 2.93 kB and shows as 3kB. Together with 600 bytes showing as 1kB
// and 100 bytes as 0kB, these expectations match rounding to the nearest kB. The root's 3700 bytes
// likewise show as 4kB.
const std::string kRootFilesLine = "3kB in 1 local file(s)";

// Snapshot of one non-separator menu action: its caption with the '&' marker, whether it is
// enabled, and whether it is checked. The defaulted == lets whole vectors of entries be compared
// with EXPECT_EQ.
struct MenuEntry {
    std::string text;
    bool enabled;
    bool checked;
    bool operator==(const MenuEntry&) const = default;
};

// gtest finds this overload by argument-dependent lookup, so a failed comparison prints entries as
// "caption (greyed) (checked)" instead of raw bytes.
void PrintTo(const MenuEntry& entry, std::ostream* out) {
    *out << entry.text << (entry.enabled ? "" : " (greyed)") << (entry.checked ? " (checked)" : "");
}

std::string TextOf(const QTreeWidgetItem* item) { return item->text(0).toStdString(); }

// Returns the first-column texts of the direct children in their present display order, so the
// sort checks can compare against it.
Texts ChildTexts(const QTreeWidgetItem* item) {
    Texts texts;
    for (int child = 0; child < item->childCount(); ++child) texts.push_back(TextOf(item->child(child)));
    return texts;
}

// Returns the first direct child whose text matches exactly, or nullptr when none does.
QTreeWidgetItem* ChildWithText(QTreeWidgetItem* item, const std::string& text) {
    for (int child = 0; child < item->childCount(); ++child)
        if (TextOf(item->child(child)) == text) return item->child(child);
    return nullptr;
}

// The tree as it shows, in the listing's form: tabs for depth, CR LF.
void AppendShown(const QTreeWidgetItem* item, int depth, std::string& listing) {
    // Walks depth-first with each parent before its children. childCount does not depend on
    // expansion, so collapsed items are listed too, just as the Print listing lists them.
    listing += std::string(depth, '\t') + TextOf(item) + "\r\n";
    for (int child = 0; child < item->childCount(); ++child) AppendShown(item->child(child), depth + 1, listing);
}

// stats/: a 3000-byte file; "empty/"; "Small/" with a 100-byte file and the
// empty "odd?name/"; "BIGDIR/" with a 600-byte file.
std::string MakeTree() {
    // The tree goes under the per-test root and is named "stats", which is why every root line
    // reads "stats".
    const std::string root = CurrentTestRoot() + "/stats";
    WriteFileBytes(root + "/a.bin", std::string(3000, 'a'));
    fs::create_directories(root + "/empty");
    WriteFileBytes(root + "/Small/x.txt", std::string(100, 'x'));
    // The '?' lets the Browse test check that the name is taken literally and not as a wildcard.
    fs::create_directories(root + "/Small/odd?name");
    WriteFileBytes(root + "/BIGDIR/y.txt", std::string(600, 'y'));
    return root;
}

// Builds on FrameTestBench, which provides frame, store, chain, general, OpenFrame, Pane and Key
// as used here.
class FolderStatisticsWindowTest : public testing_support::FrameTestBench {
protected:
    void SetUp() override {
        // Each test is a program run of its own: the listing path is fixed afresh.
        TemporaryFiles::Instance().DeleteAll();
        // The editor window registry starts empty, so the Print and failure tests can count the
        // editors that were opened.
        EditorWindows::Instance().Reset();
        // Installs editorPort as the editor frames' test port. TearDown clears it after the frame
        // is gone.
        EditorFrame::SetTestPort(&editorPort);
        folder = MakeTree();
        other = CurrentTestRoot() + "/other";
        fs::create_directories(other);
    }
    void TearDown() override {
        // The frame is destroyed first: the steps after it undo SetUp in reverse, with the
        // registry reset and the port cleared only once no frame remains.
        frame.reset();
        EditorWindows::Instance().Reset();
        EditorFrame::SetTestPort(nullptr);
        // Removes files such as the Print listing so that none carry over into the next test.
        TemporaryFiles::Instance().DeleteAll();
    }

    // Pane 0 shows the built tree and pane 1 the empty "other" folder. Pane 0 is made active so
    // that Ctrl+D scans the tree.
    void Open() {
        OpenFrame(folder, other);
        ASSERT_TRUE(ShowActive());
        Activate(0);
    }
    // Only visible windows count, so a window closed earlier in a test is not mistaken for an open
    // one.
    static std::vector<FolderStatisticsWindow*> Windows() {
        std::vector<FolderStatisticsWindow*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<FolderStatisticsWindow*>(widget); window && window->isVisible())
                windows.push_back(window);
        return windows;
    }
    // Ctrl+D in the active pane of the main window; the window it opened.
    FolderStatisticsWindow* CtrlD() {
        // The snapshot taken before the key lets only the window this keypress created be
        // returned. If none appears, or more than one, the result is nullptr, which tests use to
        // assert that nothing opened.
        std::vector<FolderStatisticsWindow*> before = Windows();
        QApplication::setActiveWindow(frame.get());
        // If the frame cannot become active, the key would go elsewhere, so nothing is pressed.
        if (!QTest::qWaitForWindowActive(frame.get())) return nullptr;
        // Activates the pane that is active now, not always pane 0, so a pane switch made with
        // SetActivePane still receives the key.
        Activate(frame->ActivePane().Logic().Index());
        Key(Qt::Key_D, Qt::ControlModifier);
        std::vector<FolderStatisticsWindow*> opened;
        for (FolderStatisticsWindow* window : Windows())
            if (std::find(before.begin(), before.end(), window) == before.end()) opened.push_back(window);
        return opened.size() == 1 ? opened.front() : nullptr;
    }
    // The first top-level item is the scanned folder's own line. It is nullptr when the tree is
    // empty.
    static QTreeWidgetItem* Root(FolderStatisticsWindow& window) { return window.Tree()->topLevelItem(0); }

    // Opens the context menu as a right click at target would (nullptr: below
    // the last item), notes its entries, and chooses the one captioned choice
    // with the keyboard ("" closes the menu).
    std::vector<MenuEntry> ContextMenu(FolderStatisticsWindow& window, QTreeWidgetItem* target, const QString& choice,
                                       QContextMenuEvent::Reason reason = QContextMenuEvent::Mouse) {
        std::vector<MenuEntry> entries;
        // The timer runs at the next event processing: inside the menu's own loop if the menu is
        // shown modally, or at processEvents below otherwise. Either way the popup is the active
        // popup widget by then.
        QTimer::singleShot(0, [&entries, choice] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // If no popup is showing, entries stays empty, and the size checks on the result then
            // fail.
            if (!menu) return;
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    entries.push_back({action->text().toStdString(), action->isEnabled(), action->isChecked()});
            for (QAction* action : menu->actions())
                if (!choice.isEmpty() && action->text() == choice) menu->setActiveAction(action);
            // Return triggers the highlighted action. Escape closes the menu without choosing
            // anything.
            QTest::keyClick(menu, choice.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
        });
        QWidget* viewport = window.Tree()->viewport();
        // The point is in viewport coordinates. Without a target it lies 5 px in and 3 px above
        // the viewport's bottom, which is taken as below the last item because these few lines do
        // not fill the window.
        QPoint at = target ? window.Tree()->visualItemRect(target).center() : QPoint(5, viewport->height() - 3);
        // The event carries both the local and the global position, as a real right click does.
        QContextMenuEvent event(reason, at, viewport->mapToGlobal(at));
        // The menu key goes to the tree itself, a click to its viewport.
        QApplication::sendEvent(reason == QContextMenuEvent::Keyboard ? static_cast<QWidget*>(window.Tree()) : viewport,
                                &event);
        // Lets queued work from the chosen action finish before the caller checks its effects.
        QApplication::processEvents();
        return entries;
    }
    std::string Message() { return frame->StatusBar().MessageText().toStdString(); }

    std::string folder;
    std::string other;
    // The frame holds a pointer to this port from SetUp until TearDown clears it.
    testing_support::ScriptedUserPort editorPort;
};

TEST_F(FolderStatisticsWindowTest, CtrlDShowsTheTreeOfTheActivePanesFolder) {
    Open();
    // The '&' marks the accelerator letter in the command's menu text.
    EXPECT_EQ(frame->Router().Action(command::FolderData)->text(), QStringLiteral("Folder &data..."));
    // The disc is shared with other work: its free space may move while the window opens.
    const std::string freeBefore = StatisticsFreeSpaceText(folder);
    FolderStatisticsWindow* window = CtrlD();
    ASSERT_NE(window, nullptr);
    const std::string freeAfter = StatisticsFreeSpaceText(folder);
    // Either reading is accepted, because the title is built at some moment between the two
    // readings of free space.
    EXPECT_THAT(window->windowTitle().toStdString(),
                testing::AnyOf("Folder Statistics (Disk free space: " + freeBefore + ")",
                               "Folder Statistics (Disk free space: " + freeAfter + ")"));
    // After a completed scan the status bar shows its idle text again.
    EXPECT_EQ(Message(), frame->StatusBar().IdleText().toStdString()) << "done: back to idle, no message";
    EXPECT_EQ(window->Tree()->font(), frame->font());
    EXPECT_EQ(window->Tree()->iconSize(), QSize(16, 16));

    QTreeWidgetItem* root = Root(*window);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(TextOf(root), kRootLine);
    EXPECT_TRUE(root->isExpanded());
    // By size (the default): the largest folder first, the local files last however large.
    Texts children = ChildTexts(root);
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children.front(), kBigLine);
    EXPECT_EQ(children.back(), kRootFilesLine);
    // The two 0kB folders tie on size, so only their place between the first and last lines is
    // checked, not their order against each other.
    EXPECT_EQ(std::set<std::string>(children.begin() + 1, children.end() - 1),
              (std::set<std::string>{kSmallLine, kEmptyLine}));
    QTreeWidgetItem* small = ChildWithText(root, kSmallLine);
    EXPECT_FALSE(small->isExpanded());
    // Within Small, the sub-folder line comes before its own local-files line, just as at the
    // root.
    EXPECT_EQ(ChildTexts(small), (Texts{"0kB \"odd?name\": Sub-Folders=0, Files=0", "0kB in 1 local file(s)"}));
    EXPECT_EQ(ChildTexts(ChildWithText(root, kBigLine)), Texts{"1kB in 1 local file(s)"});
    EXPECT_FALSE(root->icon(0).isNull());
    // child(3) is the local-files line, which is last according to the check above.
    EXPECT_FALSE(root->child(3)->icon(0).isNull());

    // Another may be open beside it, independent of the pane.
    FolderStatisticsWindow* second = CtrlD();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, window);
    // Both windows stay visible together, and the second is a new window, not the first one
    // reused.
    EXPECT_EQ(Windows().size(), 2u);
}

TEST_F(FolderStatisticsWindowTest, TheMenuSortsEveryLevelAndGreysBrowseWithoutAnItem) {
    Open();
    FolderStatisticsWindow* window = CtrlD();
    ASSERT_NE(window, nullptr);
    QTreeWidgetItem* root = Root(*window);
    QTreeWidgetItem* small = ChildWithText(root, kSmallLine);
    // A click below the last item, closed with Escape. Browse is greyed because no item is under
    // the mouse, and the size sort carries the check as the default.
    std::vector<MenuEntry> entries = ContextMenu(*window, nullptr, QStringLiteral(""));
    EXPECT_EQ(entries, (std::vector<MenuEntry>{{"&Browse", false, false},
                                               {"Sort by &Name", true, false},
                                               {"Sort by &Size", true, true},
                                               {"&Print", true, false}}));

    // A right click on Small both selects it and enables Browse before Sort by Name is chosen.
    entries = ContextMenu(*window, small, QStringLiteral("Sort by &Name"));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_TRUE(entries[0].enabled) << "an item under the mouse";
    EXPECT_EQ(window->Tree()->currentItem(), small) << "selected first";
    // Under the name sort too, the local-files line stays last.
    EXPECT_EQ(ChildTexts(root), (Texts{kBigLine, kSmallLine, kEmptyLine, kRootFilesLine}));
    EXPECT_TRUE(root->isExpanded()) << "sorting keeps what was open";
    // Entry 1, the name sort, now carries the check.
    EXPECT_EQ(ContextMenu(*window, nullptr, QStringLiteral(""))[1], (MenuEntry{"Sort by &Name", true, true}));

    ContextMenu(*window, nullptr, QStringLiteral("Sort by &Size"));
    EXPECT_EQ(ChildTexts(root).front(), kBigLine);
    EXPECT_EQ(ChildTexts(root).back(), kRootFilesLine);

    // From the keyboard the menu is for the selected item, wherever the mouse is.
    constexpr auto kKeyboard = QContextMenuEvent::Keyboard;
    // Small is still selected from the earlier click, so the keyboard menu enables Browse even
    // though the point lies below the last item.
    EXPECT_TRUE(ContextMenu(*window, nullptr, QString(), kKeyboard).at(0).enabled);
    window->Tree()->clearSelection();
    EXPECT_FALSE(ContextMenu(*window, nullptr, QString(), kKeyboard).at(0).enabled) << "none selected";
}

TEST_F(FolderStatisticsWindowTest, BrowseMovesTheActivePaneToTheFolder) {
    Open();
    FolderStatisticsWindow* window = CtrlD();
    ASSERT_NE(window, nullptr);
    QTreeWidgetItem* small = ChildWithText(Root(*window), kSmallLine);
    // Small's first child is the "odd?name" line, because sub-folders come before the local-files
    // line.
    QTreeWidgetItem* odd = small->child(0);
    ContextMenu(*window, small, QStringLiteral("&Browse"));
    // Browse acts on the active pane, which is pane 0 here.
    EXPECT_EQ(Pane(0).Logic().Folder()->Path(), folder + "/Small");

    // The pane active now browses; a "?" in a name is no filter.
    frame->SetActivePane(&Pane(1));
    window->Tree()->setCurrentItem(odd);
    // Return on the current item browses just as the menu's Browse does.
    QTest::keyClick(window->Tree(), Qt::Key_Return);
    EXPECT_EQ(Pane(1).Logic().Folder()->Path(), folder + "/Small/odd?name");
    // A filter of "*" shows that the '?' was not taken up as a filter pattern.
    EXPECT_EQ(Pane(1).Logic().FilterText(), "*");

    // The local-files line goes nowhere; a double click on the root goes to the scanned folder.
    window->Tree()->setCurrentItem(small->child(1));
    QTest::keyClick(window->Tree(), Qt::Key_Return);
    // The path is unchanged, so the local-files line did not navigate.
    EXPECT_EQ(Pane(1).Logic().Folder()->Path(), folder + "/Small/odd?name");
    QWidget* viewport = window->Tree()->viewport();
    const QPoint rootAt = window->Tree()->visualItemRect(Root(*window)).center();
    // The single click first makes the root the current item, so the double click acts on the
    // root.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, rootAt);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, rootAt);
    EXPECT_EQ(Pane(1).Logic().Folder()->Path(), folder);
}

TEST_F(FolderStatisticsWindowTest, PrintListsEveryItemWithTabsAndOpensItInTheEditor) {
    Open();
    FolderStatisticsWindow* window = CtrlD();
    ASSERT_NE(window, nullptr);
    // The name sort fixes the order of the two 0kB folders, which tie under the size sort, so the
    // listing can be compared with a constant.
    ContextMenu(*window, nullptr, QStringLiteral("Sort by &Name"));
    ContextMenu(*window, nullptr, QStringLiteral("&Print"));

    // The listing has a fixed name inside the temporary files folder, and each Print overwrites
    // that one file.
    const std::string listing = TemporaryFiles::Folder() + "/QuorvaneDirListing";
    const std::string expected = kRootLine + "\r\n" +
                                 "\t" + kBigLine + "\r\n" +
                                 "\t\t1kB in 1 local file(s)\r\n" +
                                 "\t" + kSmallLine + "\r\n" +
                                 "\t\t0kB \"odd?name\": Sub-Folders=0, Files=0\r\n" +  // collapsed, still listed
                                 "\t\t0kB in 1 local file(s)\r\n" +
                                 "\t" + kEmptyLine + "\r\n" +
                                 "\t" + kRootFilesLine + "\r\n";
    EXPECT_EQ(ReadFileBytes(listing), expected);
    std::string shown;
    AppendShown(Root(*window), 0, shown);
    // The file and a walk of the tree agree line for line, including the CR LF endings and tab
    // depths.
    EXPECT_EQ(shown, expected) << "the listing follows the tree as shown";

    std::vector<EditorFrame*> editors = EditorWindows::Instance().OpenWindows();
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors[0]->View().Document().Path(), listing);
    EXPECT_FALSE(editors[0]->View().IsReadOnly()) << "opened to edit";
    editors[0]->close();

    // Printing again rewrites the same file, in the order shown now.
    ContextMenu(*window, nullptr, QStringLiteral("Sort by &Size"));
    ContextMenu(*window, nullptr, QStringLiteral("&Print"));
    shown.clear();
    AppendShown(Root(*window), 0, shown);
    EXPECT_EQ(ReadFileBytes(listing), shown);
    // Stands in for program exit, which deletes the temporary files.
    TemporaryFiles::Instance().DeleteAll();
    EXPECT_FALSE(fs::exists(listing)) << "deleted at exit";
}

TEST_F(FolderStatisticsWindowTest, AListingThatCannotBeWrittenIsToldInABox) {
    Open();
    FolderStatisticsWindow* window = CtrlD();
    ASSERT_NE(window, nullptr);
    // A directory placed at the listing's path makes writing the file fail.
    fs::create_directories(TemporaryFiles::Folder() + "/QuorvaneDirListing");
    // Made before Print so that it answers the modal box Print raises and records its text.
    ModalBoxAnswerer box;
    ContextMenu(*window, nullptr, QStringLiteral("&Print"));
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.text, QStringLiteral("I'm afraid this computer won't cooperate."));
    // No editor opens when the listing could not be written.
    EXPECT_TRUE(EditorWindows::Instance().OpenWindows().empty());
}

TEST_F(FolderStatisticsWindowTest, SettingsAreWrittenAtExitOnlyIfTheCommandRead) {
    Open();
    // The frame ends without Ctrl+D ever having been used, and then all settings are saved.
    frame.reset();
    chain.SaveAllSettings(*store, general);
    // The defaults 0 and "none" come back only because neither key was written.
    EXPECT_EQ(store->ReadSettingInt(kFolderDataSection, "nSortBy", 0), 0);
    EXPECT_EQ(store->ReadSettingString(kFolderDataSection, "szWindowRect", "none"), "none");
}

TEST_F(FolderStatisticsWindowTest, TheSortAndPlacementLastUntilExitAndAreWrittenThen) {
    // Seeded with SortType, a sort this window does not offer. The next check shows the window
    // falling back to the size sort.
    store->WriteSettingInt(kFolderDataSection, "nSortBy", command::SortType);  // not a sort of this window
    Open();
    FolderStatisticsWindow* window = CtrlD();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ChildTexts(Root(*window)).front(), kBigLine) << "read as by size";
    ContextMenu(*window, nullptr, QStringLiteral("Sort by &Name"));
    window->setGeometry(100, 120, 500, 300);
    // Closing the window does not write to the store. The placement and sort are only held in
    // memory, as the check below shows.
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(store->ReadSettingString(kFolderDataSection, "szWindowRect", "none"), "none") << "kept in memory";

    window = CtrlD();
    ASSERT_NE(window, nullptr);
    // The new window opens at the rectangle the last one closed with.
    EXPECT_EQ(window->geometry(), QRect(100, 120, 500, 300)) << "where the last one closed";
    EXPECT_EQ(ChildTexts(Root(*window)), (Texts{kBigLine, kSmallLine, kEmptyLine, kRootFilesLine}));
    window->setGeometry(110, 130, 400, 200);
    // The program ends with the window still open, and its present placement and sort are what get
    // saved.
    frame.reset();  // the program ends with the window open
    chain.SaveAllSettings(*store, general);
    EXPECT_EQ(store->ReadSettingInt(kFolderDataSection, "nSortBy", 0), command::SortName);
    // Saved as left,top,right,bottom: 110+400 gives 510 and 130+200 gives 330.
    EXPECT_EQ(store->ReadSettingString(kFolderDataSection, "szWindowRect", ""), "110,130,510,330");
}

TEST_F(FolderStatisticsWindowTest, MessagesOfTheOutcomesAndTheEnablingRule) {
    // The fifo adds to the root's file count, taking Files from 3 to 4, but adds no kB.
    ASSERT_EQ(::mkfifo((folder + "/pipe").c_str(), 0600), 0);  // counted as a file, never opened
    Open();
    // Esc already waiting when the reading starts: nothing is shown.
    QApplication::postEvent(Pane(0).CurrentView(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // Execute still reports true even though the scan was cancelled.
    ASSERT_TRUE(frame->Router().Execute(command::FolderData));
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(Message(), frame->StatusBar().IdleText().toStdString());

    FolderStatisticsWindow* window = CtrlD();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(Root(*window)), "4kB \"stats\": Sub-Folders=4, Files=4");
    window->close();

    // With the folder gone, Ctrl+D opens no window and shows the uncooperative-folder message.
    fs::remove_all(folder);
    EXPECT_EQ(CtrlD(), nullptr);
    EXPECT_EQ(Message(), kUncooperativeFolderMessage);

    // On the "computer:" location the command is disabled once states are updated, and Ctrl+D then
    // opens nothing.
    ASSERT_TRUE(Pane(0).Logic().OpenTypedLocation("computer:"));
    frame->Router().UpdateStates();
    EXPECT_FALSE(frame->Router().Action(command::FolderData)->isEnabled());
    EXPECT_EQ(CtrlD(), nullptr);
}

}  // namespace
