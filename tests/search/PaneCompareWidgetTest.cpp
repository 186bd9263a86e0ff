// The comparison commands in the real main window: keys, questions, the
// selections they leave and the status texts they show, over real folders.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <chrono>
#include <set>
#include <string>

#include "FifoUnblocker.h"
#include "FrameTestBench.h"
#include "ModalBoxAnswerer.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "panes/PaneListModel.h"
#include "search/SyncOnContent.h"
#include "search/SynchronizePanes.h"
#include "ui/CommandIds.h"
#include "ui/ProgressSBar.h"

namespace quorvane {
namespace {

using testing_support::CurrentTestRoot;
using testing_support::WriteFileBytes;

// Presses F9 with and without Ctrl or Alt, plus Ctrl+Y and Ctrl+P, in a main window whose panes
// show the left and right folders. Each test checks which items each pane ends up selecting or
// focusing, the questions asked first, the status texts and the beeps. F9 alone compares dates and
// presence, Ctrl+F9 selects items alike on both sides, and Alt+F9 compares contents.
// SyncScrollingWidget adds many shared names in details view to check that the other pane follows
// the focus. WriteFileAt pins times relative to kBaseTime, so the date comparisons do not depend
// on when the test runs.
constexpr std::time_t kBaseTime = 1'600'000'000;

void WriteFileAt(const std::string& path, const std::string& bytes, std::time_t modified) {
    WriteFileBytes(path, bytes);
    // times[0] is the access time and times[1] the modification time, and both are set to the same
    // second.
    const timespec times[2] = {{modified, 0}, {modified, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// Puts a fifo where a listed file was: the pane still shows the file's size.
void ReplaceByFifo(const std::string& path) {
    // Done after Open, so the pane has already listed the file with its size.
    ASSERT_EQ(::unlink(path.c_str()), 0) << path;
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

class PaneCompareWidget : public testing_support::FrameTestBench {
protected:
    void SetUp() override {
        left = CurrentTestRoot() + "/left";
        right = CurrentTestRoot() + "/right";
        std::filesystem::create_directories(left);
        std::filesystem::create_directories(right);
    }
    void Open() {
        OpenFrame(left, right);
        ASSERT_TRUE(ShowActive());
        // Beeps are counted through the status bar's beeper so tests can tell alerts from plain
        // status texts.
        frame->StatusBar().SetBeeper([this] { ++beeps; });
        Activate(0);
    }
    std::set<std::string> Selected(int index) {
        std::set<std::string> names;
        for (const PaneItem* item : Pane(index).Logic().List().SelectedItems()) names.insert(item->name);
        return names;
    }
    void Select(int index, const std::string& name) {
        Pane(index).Logic().Selection().UnselectAll();
        PaneList& list = Pane(index).Logic().List();
        // The named row gets 1 and every other row gets -1, so only that item ends up selected.
        std::vector<std::int8_t> wanted(static_cast<std::size_t>(list.Count()), -1);
        wanted[static_cast<std::size_t>(Row(index, name))] = 1;
        Pane(index).Logic().Selection().SetRows(wanted);
    }
    std::string Message() { return frame->StatusBar().MessageText().toStdString(); }
    QAction* Action(int id) {
        // States are refreshed first, so isEnabled and isChecked reflect the panes as they are
        // now.
        frame->Router().UpdateStates();
        return frame->Router().Action(id);
    }

    std::string left;
    std::string right;
    int beeps = 0;
};

// One file newer on the left, one missing on the left, one the same on both
// sides: each pane's selection is what the other side lacks.
TEST_F(PaneCompareWidget, SynchronizeSelectsWhatIsNewerOrMissingOnEachSide) {
    WriteFileAt(left + "/same.txt", "same", kBaseTime);
    WriteFileAt(right + "/same.txt", "same but longer", kBaseTime + 1);  // sizes are not looked at
    WriteFileAt(left + "/newer.txt", "new", kBaseTime + 3);
    WriteFileAt(right + "/newer.txt", "old", kBaseTime);
    WriteFileAt(right + "/missing.txt", "only here", kBaseTime);
    Open();
    Select(0, "same.txt");  // an earlier selection is replaced

    Key(Qt::Key_F9);
    // newer.txt is 3 seconds newer on the left and is selected. same.txt is 1 second newer on the
    // right but is not selected there, so the one-second gap counts as equal here.
    EXPECT_EQ(Selected(0), std::set<std::string>{"newer.txt"});
    EXPECT_EQ(Selected(1), std::set<std::string>{"missing.txt"});
    EXPECT_EQ(Message(), "Differing items identified and selected for further action.");
    EXPECT_EQ(Focused(0), "newer.txt");
    EXPECT_EQ(Focused(1), "missing.txt");

    Key(Qt::Key_F9, Qt::ControlModifier);
    // No pair has both an equal size and an equal time, so nothing is selected.
    EXPECT_EQ(Selected(0), std::set<std::string>{}) << "Locate wants equal sizes";
    EXPECT_EQ(Message(), "No common items shared between the folders");
    EXPECT_EQ(beeps, 0) << "the status texts are no alerts";
}

TEST_F(PaneCompareWidget, LocateSelectsTheSameItemsAndSynchronizeFindsNothingInIdenticalFolders) {
    for (const std::string& folder : {left, right}) {
        // a.txt and b.txt match in size and time on both sides, while c.txt exists only on the
        // right.
        WriteFileAt(folder + "/a.txt", "aaa", kBaseTime);
        WriteFileAt(folder + "/b.txt", "bbb", kBaseTime + 100);
    }
    WriteFileAt(right + "/c.txt", "c", kBaseTime);
    Open();
    Key(Qt::Key_F9, Qt::ControlModifier);
    EXPECT_EQ(Selected(0), (std::set<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(Selected(1), (std::set<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(Message(), "Identical items identified and selected for further action.");

    std::filesystem::remove(right + "/c.txt");
    // The refresh makes the right pane drop c.txt before F9 runs.
    Pane(1).Logic().RefreshFolder(false, nullptr);
    Key(Qt::Key_F9);
    EXPECT_EQ(Selected(0), std::set<std::string>{});
    EXPECT_EQ(Selected(1), std::set<std::string>{});
    EXPECT_EQ(Message(), "The contents of the two folders seem identical");
}

TEST_F(PaneCompareWidget, TheFilterQuestionAnsweredNoLeavesTheSelectionsUntouched) {
    WriteFileAt(left + "/a.txt", "a", kBaseTime);
    WriteFileAt(right + "/a.txt", "a", kBaseTime + 10);  // newer, and hidden by the right pane's filter
    WriteFileAt(left + "/same.md", "s", kBaseTime);
    WriteFileAt(right + "/same.md", "s", kBaseTime);
    WriteFileAt(right + "/b.md", "b", kBaseTime);
    Open();
    // The right pane's filter hides a.txt, so the two panes' filters differ and F9 asks first.
    Pane(1).Logic().ApplyFilter("*.md");
    Select(0, "same.md");
    Select(1, "same.md");
    // A known message lets the check below show that answering No leaves the status untouched.
    frame->StatusBar().ShowStatusMessage(QStringLiteral("before"), false);

    {
        ModalBoxAnswerer no(QMessageBox::No);
        Key(Qt::Key_F9);
        EXPECT_TRUE(no.seen);
        EXPECT_EQ(no.text.toStdString(), kDifferentFiltersQuestion);
        EXPECT_EQ(no.icon, QMessageBox::Warning);
        EXPECT_EQ(no.buttons, QMessageBox::Yes | QMessageBox::No);
    }
    EXPECT_EQ(Selected(0), std::set<std::string>{"same.md"});
    EXPECT_EQ(Selected(1), std::set<std::string>{"same.md"});
    EXPECT_EQ(Message(), "before");

    ASSERT_TRUE(ShowActive()) << "back from the box";
    Activate(0);
    ModalBoxAnswerer yes(QMessageBox::Yes);
    Key(Qt::Key_F9);
    EXPECT_TRUE(yes.seen);
    EXPECT_EQ(Selected(0), std::set<std::string>{}) << "a namesake the filter hides still counts";
    EXPECT_EQ(Selected(1), std::set<std::string>{"b.md"}) << "missing on the left";
}

TEST_F(PaneCompareWidget, TheDateQuestionComesWhenTheDatesShownAreNotModificationDates) {
    WriteFileAt(left + "/a.txt", "a", kBaseTime);
    Open();
    // Set after Open, so the panes show access dates when F9 runs.
    general.eFileDateUzed = static_cast<int>(DateKind::Accessed);
    ModalBoxAnswerer no(QMessageBox::No);
    Key(Qt::Key_F9);
    EXPECT_EQ(no.text.toStdString(), kNotModificationDatesQuestion);
    EXPECT_EQ(Selected(0), std::set<std::string>{});
}

TEST_F(PaneCompareWidget, ComparisonsNeedTwoDifferentFolders) {
    right = left;
    WriteFileAt(left + "/a.txt", "a", kBaseTime);
    Open();
    EXPECT_FALSE(Action(command::SynchronizePanes)->isEnabled());
    EXPECT_FALSE(Action(command::LocateIdentical)->isEnabled());
    // Only the content comparison stays enabled with the same folder in both panes.
    EXPECT_TRUE(Action(command::SyncOnContent)->isEnabled());
    Key(Qt::Key_F9, Qt::AltModifier);
    EXPECT_EQ(Selected(0), std::set<std::string>{}) << "a file is not different from itself";
    // Called directly, it reports NotRun for the same folder.
    EXPECT_EQ(SyncOnContent(Pane(0).Logic(), Pane(1).Logic()), ContentSyncEnd::NotRun);
}

// A file differing in its last byte beyond the first 32 KB block is found;
// files of different sizes differ without a read; two empty files are the
// same without being opened; a fifo in the place of a listed file is refused
// at once: a read error, counted as the same, and the scan goes on.
TEST_F(PaneCompareWidget, SyncOnContentSelectsTheFilesWhoseContentsDiffer) {
    std::string large(100'000, 'x');
    // Cycling letters fill the 100,000 bytes, well past one 32 KB block (32768).
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>('a' + i % 26);
    std::string changed = large;
    changed.back() = '!';
    WriteFileBytes(left + "/last.bin", large);
    WriteFileBytes(right + "/last.bin", changed);
    WriteFileBytes(left + "/equal.bin", large);
    WriteFileBytes(right + "/equal.bin", large);
    WriteFileBytes(left + "/empty", "");
    WriteFileBytes(right + "/empty", "");
    WriteFileBytes(left + "/sizes", "12345");
    WriteFileBytes(right + "/sizes", "1234");
    WriteFileBytes(left + "/alone", "x");
    WriteFileBytes(left + "/pipe", "12345");
    WriteFileBytes(right + "/pipe", "12345");
    Open();
    // Turned into fifos after Open, so the panes still list them as the files they replaced.
    ReplaceByFifo(right + "/empty");
    ReplaceByFifo(right + "/pipe");
    testing_support::FifoUnblocker unblocker(right + "/pipe");
    testing_support::FifoUnblocker unblockerEmpty(right + "/empty");

    const auto start = std::chrono::steady_clock::now();
    Key(Qt::Key_F9, Qt::AltModifier);
    // A bound of 900 ms shows the comparison did not wait on a fifo.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_FALSE(unblocker.Unblocked() || unblockerEmpty.Unblocked()) << "a fifo blocked the comparison";
    // alone has no partner, sizes differ in length, and last.bin differs in content. equal.bin,
    // empty and pipe count as the same.
    EXPECT_EQ(Selected(0), (std::set<std::string>{"alone", "last.bin", "sizes"}));
    EXPECT_EQ(Selected(1), std::set<std::string>{}) << "only the active pane is marked";
    // Focus goes to "alone", the first of the selected names.
    EXPECT_EQ(Focused(0), "alone");
    EXPECT_EQ(Message(), kDifferingFoundText);
    EXPECT_EQ(beeps, 2) << "the read error of the fifo, then the closing message";
}

TEST_F(PaneCompareWidget, SyncOnContentSaysWhenAllFilesAreIdentical) {
    WriteFileBytes(left + "/a", "same bytes");
    WriteFileBytes(right + "/a", "same bytes");
    Open();
    // With the right pane active, the right side is the one compared and marked.
    Activate(1);
    Select(1, "a");
    Key(Qt::Key_F9, Qt::AltModifier);
    EXPECT_EQ(Selected(1), std::set<std::string>{}) << "the outcome replaces the selection";
    EXPECT_EQ(Message(), kAllIdenticalText);
}

// A file that shrank after it was listed ends the command at that file: what
// was compared before it stays marked, and the closing message names the
// file rather than claiming that everything is identical.
TEST_F(PaneCompareWidget, AFileShrinkingUnderTheComparisonEndsTheCommandWithAReadError) {
    WriteFileBytes(left + "/a", "left");
    WriteFileBytes(right + "/a", "rite");
    WriteFileBytes(left + "/b", std::string(50'000, 'b'));
    WriteFileBytes(right + "/b", std::string(50'000, 'b'));
    WriteFileBytes(left + "/c", "only left");
    Open();
    // The file shrinks after listing: the pane still shows 50,000 bytes, but only 40,000 can be
    // read.
    std::filesystem::resize_file(right + "/b", 40'000);
    Key(Qt::Key_F9, Qt::AltModifier);
    EXPECT_EQ(Selected(0), std::set<std::string>{"a"}) << "c is not reached";
    EXPECT_EQ(Message(), "Read error comparing b");
}

// Esc noted at the first poll ends the command after the first entry; its
// outcome stays and the closing message is still shown.
TEST_F(PaneCompareWidget, EscEndsSyncOnContentKeepingWhatWasMarked) {
    for (const char* name : {"a", "b", "c"}) {
        WriteFileBytes(left + "/" + name, "left");
        WriteFileBytes(right + "/" + name, "rite");
    }
    Open();
    // Posted before the key, so the Esc is seen at the first poll.
    QCoreApplication::postEvent(Pane(0).CurrentView(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    Key(Qt::Key_F9, Qt::AltModifier);
    EXPECT_EQ(Selected(0), std::set<std::string>{"a"});
    EXPECT_EQ(Message(), kDifferingFoundText);
}

class SyncScrollingWidget : public PaneCompareWidget {
protected:
    void SetUp() override {
        PaneCompareWidget::SetUp();
        // The right pane has 40 more entries ahead of the shared ones, so rows differ.
        for (int i = 0; i < 40; ++i) WriteFileBytes(right + "/a" + std::to_string(100 + i), "x");
        // The right pane has a100 to a139 first, so every shared m-name sits 40 rows lower there.
        for (int i = 0; i < 200; ++i) {
            WriteFileBytes(left + "/m" + std::to_string(100 + i), "x");
            WriteFileBytes(right + "/m" + std::to_string(100 + i), "x");
        }
        Open();
        // In details view each entry has its own row, so row tops can be compared.
        for (int index : {0, 1}) Pane(index).SetViewStyle(ViewStyle::Details);
        QApplication::processEvents();
    }
    int RowTop(int index, const std::string& name) {
        // The top edge of the item's rect in the view's viewport. Equal tops mean the same row on
        // screen.
        return Pane(index).CurrentView()->visualRect(Pane(index).Model().index(Row(index, name), 0)).top();
    }
};

TEST_F(SyncScrollingWidget, TheOtherPaneFollowsTheFocusedNameOnTheSameRow) {
    Focus(0, "m150");
    EXPECT_NE(Focused(1), "m150") << "off by default";

    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Message(), "Synchronized pane scrolling ON");
    EXPECT_TRUE(Action(command::SyncScrolling)->isChecked());
    Key(Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(Focused(0), "m151");
    EXPECT_EQ(Focused(1), "m151");
    EXPECT_EQ(Selected(1), std::set<std::string>{}) << "focused, not selected";
    // Focused, not selected, and scrolled so the namesake sits on the same row despite the 40-row
    // offset.
    EXPECT_EQ(RowTop(1, "m151"), RowTop(0, "m151")) << "the namesake sits on the same row";

    Focus(0, "m120");
    QApplication::processEvents();
    EXPECT_EQ(Focused(1), "m120");
    EXPECT_EQ(RowTop(1, "m120"), RowTop(0, "m120"));

    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Message(), "Synchronized pane scrolling OFF");
    Focus(0, "m160");
    // With syncing off, the right pane stays on m120.
    EXPECT_EQ(Focused(1), "m120");
}

TEST_F(SyncScrollingWidget, ScrollToTopPutsTheFocusedEntryOnTheTopRowInDetailsOnly) {
    Focus(0, "m150");
    QApplication::processEvents();
    // Checks first that m150 does not already sit at the top.
    ASSERT_GT(RowTop(0, "m150"), 0);
    Key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(RowTop(0, "m150"), 0);
    Pane(0).SetViewStyle(ViewStyle::List);
    // In list view the command is disabled.
    EXPECT_FALSE(Action(command::ScrollToTop)->isEnabled());
}

}  // namespace
}  // namespace quorvane
