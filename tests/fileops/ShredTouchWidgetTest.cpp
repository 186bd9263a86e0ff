// Shred, Touch dates and Sync touch in the real main window: their menus and
// enabling, the real warning box (Enter answers No), and a shred and a sync
// touch carried out through the commands.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QMenu>
#include <QMenuBar>
#include <filesystem>

#include "FrameTestBench.h"
#include "ModalBoxAnswerer.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "fileops/Shredder.h"
#include "panes/Pane.h"
#include "panes/PaneView.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"
#include "ui/ProgressSBar.h"

using namespace quorvane;
using testing_support::CurrentTestRoot;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

namespace {

class ShredTouchWidgetTest : public testing_support::FrameTestBench {
protected:
    // doomed.txt is 100000 bytes, which makes a shred visible. shared.txt exists in both panes
    // with different contents. The left copy's access and modification times are set to 1000000000
    // seconds, so the sync can be checked against a known value.
    void SetUp() override {
        left = CurrentTestRoot() + "/left";
        right = CurrentTestRoot() + "/right";
        WriteFileBytes(left + "/doomed.txt", std::string(100000, 'd'));
        WriteFileBytes(left + "/shared.txt", "left");
        WriteFileBytes(right + "/shared.txt", "right");
        const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (left + "/shared.txt").c_str(), times, 0), 0);
        OpenFrame(left, right);
        ASSERT_TRUE(ShowActive());
        Activate(0);
    }
    quorvane::Pane& Logic() { return Pane(0).Logic(); }
    void Select(const std::string& name) { Logic().List().SetSelected(Row(0, name), true); }
    // Refreshes the router's states first, so the answer reflects the current selection and
    // location.
    bool Enabled(int id) {
        frame->Router().UpdateStates();
        return frame->Router().Action(id)->isEnabled();
    }
    // A null parent searches the menu bar. It returns nullptr when no entry has that text, and
    // Holds then reports false.
    QMenu* Menu(QMenu* parent, const QString& text) {
        const QList<QAction*> actions = parent ? parent->actions() : frame->menuBar()->actions();
        for (QAction* action : actions)
            if (action->text() == text) return action->menu();
        return nullptr;
    }
    bool Holds(QMenu* menu, int id) { return menu && menu->actions().contains(frame->Router().Action(id)); }

    std::string left;
    std::string right;
};

// Shred and Touch dates need a selection, but Sync touch does not. In the virtual "computer:"
// location all three are off, even with a row selected.
TEST_F(ShredTouchWidgetTest, TheCommandsSitInTheirMenusAndNeedASelectionInAFileSystemFolder) {
    QMenu* actions = Menu(nullptr, QStringLiteral("Actio&ns"));
    EXPECT_TRUE(Holds(actions, command::Shred));
    EXPECT_TRUE(Holds(actions, command::TouchDates));
    EXPECT_TRUE(Holds(Menu(Menu(nullptr, QStringLiteral("&Mark")), QStringLiteral("A&dvanced")), command::SyncTouch));
    EXPECT_EQ(frame->Router().Action(command::Shred)->text(), QStringLiteral("Shre&d"));

    EXPECT_FALSE(Enabled(command::Shred)) << "nothing selected";
    EXPECT_FALSE(Enabled(command::TouchDates));
    EXPECT_TRUE(Enabled(command::SyncTouch)) << "needs no selection";
    Select("doomed.txt");
    EXPECT_TRUE(Enabled(command::Shred));
    EXPECT_TRUE(Enabled(command::TouchDates));

    ASSERT_TRUE(Logic().OpenTypedLocation("computer:"));
    if (Logic().List().Count() > 0) Logic().List().SetSelected(0, true);
    EXPECT_FALSE(Enabled(command::Shred));
    EXPECT_FALSE(Enabled(command::TouchDates));
    EXPECT_FALSE(Enabled(command::SyncTouch));
}

// Pressing Return with no chosen button lets the box's default answer. That default must be No, so
// the file keeps all its bytes.
TEST_F(ShredTouchWidgetTest, EnterInTheWarningAnswersNoAndYesShreds) {
    Select("doomed.txt");
    {
        ModalBoxAnswerer enter(QMessageBox::NoButton, Qt::Key_Return);
        ASSERT_TRUE(frame->Router().Execute(command::Shred));
        ASSERT_TRUE(enter.seen);
        EXPECT_EQ(enter.text.toStdString(), kShredWarning);
        EXPECT_EQ(enter.icon, QMessageBox::Warning);
        EXPECT_EQ(enter.defaultButton, QMessageBox::No);
    }
    EXPECT_EQ(ReadFileBytes(left + "/doomed.txt"), std::string(100000, 'd'));
    {
        // Answering Yes shreds the file, and the refreshed pane no longer has a row for it (Row
        // returns -1).
        ModalBoxAnswerer yes(QMessageBox::Yes);
        ASSERT_TRUE(frame->Router().Execute(command::Shred));
        EXPECT_TRUE(yes.seen);
    }
    EXPECT_FALSE(std::filesystem::exists(left + "/doomed.txt"));
    EXPECT_EQ(Row(0, "doomed.txt"), -1) << "the pane was refreshed";
}

// The left pane is active. Its shared.txt time, 1000000000, is copied to the right pane's
// shared.txt, while that file's contents stay "right".
TEST_F(ShredTouchWidgetTest, SyncTouchGivesTheActivePanesTimesToTheOtherPane) {
    ASSERT_TRUE(frame->Router().Execute(command::SyncTouch));
    struct stat status {};
    ASSERT_EQ(::stat((right + "/shared.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mtim.tv_sec, 1000000000);
    EXPECT_EQ(ReadFileBytes(right + "/shared.txt"), "right");
    EXPECT_EQ(frame->StatusBar().MessageText().toStdString(), "File times sync-ed with inactive pane");
}

}  // namespace
