// The folder tree bar in the real main window over folders of the test's own
// home: showing and locating, opening nodes by click and by the hands-free
// delay, deleting through the file-operation engine, folders made from
// outside, the focus keys, and what is saved at close.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <filesystem>

#include "FileOperationTestSupport.h"
#include "FrameTestBench.h"
#include "TemporaryHome.h"
#include "frame/AddressBar.h"
#include "frame/BarSizes.h"
#include "frame/FolderTreeModel.h"
#include "frame/FolderTreeView.h"
#include "frame/ResizableBarSizes.h"
#include "frame/TreeBar.h"
#include "shell/FileClipboard.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

using namespace quorvane;
namespace fs = std::filesystem;

namespace {

// The left folder holds alpha/inner and beta, and the right folder is empty. The window is opened
// by Open rather than in SetUp, so a test can first write stored settings that the new window then
// reads.
class TreeBarTest : public testing_support::FrameTestBench {
protected:
    void SetUp() override {
        root = testing_support::CurrentTestRoot();
        left = root + "/left";
        right = root + "/right";
        fs::create_directories(left + "/alpha/inner");
        fs::create_directories(left + "/beta");
        fs::create_directories(right);
    }
    void Open() {
        OpenFrame(left, right);
        ASSERT_TRUE(ShowActive());
        Activate(0);
        QApplication::processEvents();
    }
    TreeBar& Bar() { return frame->FolderTreeBar(); }
    FolderTreeView& View() { return Bar().View(); }
    FolderTreeModel& Model() { return Bar().Model(); }
    // The path of the selected node, "" for none or a virtual one.
    std::string Selected() {
        FolderTreeNode* node = View().SelectedNode();
        return node ? Model().Tree().PathOf(*node) : std::string();
    }
    std::string PanePath(int index) { return Pane(index).Logic().Folder()->Path(); }
    // Locate finds the tree node for a path, and the model maps that node to the index the view
    // uses.
    QModelIndex IndexOfPath(const std::string& path) { return Model().IndexOf(Model().Tree().Locate(path)); }
    void ClickNode(const QModelIndex& index) {
        View().RevealIndex(index);
        View().scrollTo(index);
        QTest::qWait(20);  // the view lays the rows out when idle
        QRect label = View().visualRect(index);  // wider than the bar: its start is what shows
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, QPoint(label.left() + 8, label.center().y()));
        QApplication::processEvents();
    }

    std::string root, left, right;
};

TEST_F(TreeBarTest, CtrlTShowsAndHidesTheBarAndAltTSelectsTheActivePanesFolder) {
    Open();
    ASSERT_TRUE(Bar().isVisible()) << "shown at the first start";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Selected() == left; })) << "kept in sync with the active pane";

    Key(Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(Bar().isVisible());
    // Only the root is checked here: it is collapsed once the bar is hidden.
    EXPECT_FALSE(Model().Tree().Root().Expanded()) << "hiding frees the whole tree";
    EXPECT_FALSE(frame->Router().Action(command::ShowTreeBar)->isChecked());

    general.bKeepTreeInSync = false;
    Key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(Bar().isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] {
        FolderTreeNode* node = View().SelectedNode();
        return node && Model().Tree().LocationOf(*node) == "computer:" && node->Expanded();
    })) << "without sync the computer folder is selected and expanded";

    // The pane moves, but with sync off the tree selection stays where it was, until Alt+T below
    // locates the pane's folder.
    Pane(0).Logic().OpenTypedLocation(left + "/alpha");
    EXPECT_NE(Selected(), left + "/alpha") << "not following without sync";
    Activate(0);
    Key(Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(Selected(), left + "/alpha");

    general.bKeepTreeInSync = true;
    Pane(0).Logic().OpenTypedLocation(left + "/alpha/inner");
    EXPECT_EQ(Selected(), left + "/alpha/inner");
    // With sync on, activating the other pane alone moves the selection to its folder.
    Activate(1);
    EXPECT_EQ(Selected(), right) << "the pane that becomes active is located too";
}

TEST_F(TreeBarTest, ASingleClickWithBitZeroBrowsesTheActivePaneAtOnceAndBitThreeMovesTheFocus) {
    // The old window is dropped so that the next Open reads the option just written.
    frame.reset();
    store->WriteSettingInt(kMainFrameSection, "binTreeOptions", treeoptions::SingleClickOpens);
    Open();
    ClickNode(IndexOfPath(left + "/beta"));
    EXPECT_EQ(PanePath(0), left + "/beta");
    EXPECT_TRUE(View().hasFocus());
    EXPECT_FALSE(View().HandsFreePending()) << "the click opened it, no delay follows";

    // Settings changed on the live window take effect on the next click without reopening.
    frame->Settings().binTreeOptions = treeoptions::SingleClickOpens | treeoptions::FocusPaneAfterOpen;
    ClickNode(IndexOfPath(left + "/alpha"));
    EXPECT_EQ(PanePath(0), left + "/alpha");
    EXPECT_TRUE(Pane(0).CurrentView()->hasFocus());

    frame->Settings().binTreeOptions = 0;
    ClickNode(IndexOfPath(left));
    EXPECT_EQ(PanePath(0), left + "/alpha") << "without bit 0 a click only selects";
    View().setFocus();
    // With the single-click option off, Return on the selected node is what browses the pane.
    Key(Qt::Key_Return);
    EXPECT_EQ(PanePath(0), left);
}

TEST_F(TreeBarTest, TheHandsFreeDelayOpensAKeyboardSelectionOnlyWhileTheTreeKeepsTheFocus) {
    frame.reset();
    store->WriteSettingInt(kMainFrameSection, "msTreeAutoCDDelay", 50);  // read as 100
    Open();
    EXPECT_EQ(frame->Settings().msTreeAutoCDDelay, 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Selected() == left; }));
    // Expanding the left folder makes Down land on its first child, alpha.
    View().expand(View().currentIndex());
    View().setFocus();
    Key(Qt::Key_Down);  // to alpha
    ASSERT_EQ(Selected(), left + "/alpha");
    EXPECT_EQ(PanePath(0), left) << "nothing opens before the delay";
    // Allows up to 2 seconds for the 100 ms delay to fire.
    EXPECT_TRUE(QTest::qWaitFor([&] { return PanePath(0) == left + "/alpha"; }, 2000));

    Key(Qt::Key_Down);  // alpha stays collapsed: to beta
    ASSERT_EQ(Selected(), left + "/beta");
    // The focus moves to the pane before the delay ends, and the 300 ms wait, well past the delay,
    // shows that beta never opens.
    Activate(0);
    QTest::qWait(300);
    EXPECT_EQ(PanePath(0), left + "/alpha") << "the tree lost the focus before the delay ended";
}

TEST_F(TreeBarTest, DelGoesThroughTheEngineWithBothPanesAndTheTreeUpdated) {
    Open();
    quorvane::testing::RecordingRunner runner;
    // The recording runner captures the request the Delete key sends, so the test can check its
    // kind and sources.
    UseRunner(runner);
    // Both panes show the left folder, so both must lose the beta row after the delete.
    Pane(1).Logic().OpenTypedLocation(left);
    ASSERT_GE(Row(1, "beta"), 0);
    ASSERT_GE(Row(0, "beta"), 0);
    ASSERT_TRUE(Bar().LocateInTree(left + "/beta"));
    View().setFocus();
    QApplication::processEvents();
    Key(Qt::Key_Delete);
    ASSERT_EQ(runner.requests.size(), 1u);
    EXPECT_EQ(runner.requests[0].kind, FileOperationKind::Trash);
    EXPECT_EQ(runner.requests[0].sources, std::vector<std::string>{left + "/beta"});
    EXPECT_FALSE(fs::exists(left + "/beta"));
    EXPECT_EQ(Row(0, "beta"), -1);
    EXPECT_EQ(Row(1, "beta"), -1);
    FolderTreeNode* parent = Model().Tree().Locate(left);
    ASSERT_EQ(parent->children.size(), 1u);
    EXPECT_EQ(parent->children[0]->item->name, "alpha");
    EXPECT_EQ(Selected(), left) << "the parent is selected, by the program";
    // Selecting the parent after the delete starts no hands-free opening.
    EXPECT_FALSE(View().HandsFreePending());
    EXPECT_EQ(PanePath(0), left) << "the pane stays where it was";
}

TEST_F(TreeBarTest, AFolderMadeFromOutsideAppearsUnderItsExpandedParent) {
    Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Selected() == left; }));
    QModelIndex parent = IndexOfPath(left);
    View().expand(parent);
    // The expanded left folder starts with two child rows, alpha and beta.
    ASSERT_EQ(Model().rowCount(parent), 2);
    fs::create_directory(left + "/gamma");
    // The folder is made outside the program, so the test waits up to 5 seconds for it to appear.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Model().rowCount(parent) == 3; }, 5000));
    // Gamma is expected last, after alpha and beta.
    EXPECT_EQ(Model().index(2, 0, parent).data().toString(), QStringLiteral("gamma"));
}

TEST_F(TreeBarTest, FocusKeysAndTheClipboardWhileTheTreeHasTheFocus) {
    Open();
    Key(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_TRUE(View().hasFocus()) << "Ctrl+Tab from the pane";
    ASSERT_TRUE(Bar().LocateInTree(left + "/alpha"));
    // Copy while the tree has the focus puts the selected node's folder on the clipboard.
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(FileClipboard::ReadClipboard().paths, std::vector<std::string>{left + "/alpha"})
        << "Copy acts on the node, not on the pane's selection";
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Pane(0).CurrentView()->hasFocus());
    Key(Qt::Key_Tab, Qt::ControlModifier);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Pane(0).CurrentView()->hasFocus());
    Key(Qt::Key_Tab, Qt::ControlModifier);
    // The focus may land on a child of the address combo, such as its edit field, which is why an
    // ancestor check is accepted.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(frame->Address().Combo()->hasFocus() || frame->Address().Combo()->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(TreeBarTest, TheBarSizesAndTreeValuesAreSavedAtCloseAndRestoredNextTime) {
    // A stored delay of 20000 ms comes back as 1500 at close, as checked below.
    store->WriteSettingInt(kMainFrameSection, "msTreeAutoCDDelay", 20000);
    Open();
    // The bar's first size is recorded on its own, so a value exists to save even if the user
    // never resizes the bar.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->ResizableBar(TreeBar::kBarId)->Sizes().vertical.Known(); }, 1000))
        << "the size the bar first gets is kept even if the user never resizes it";
    frame->resizeDocks({&Bar()}, {260}, Qt::Horizontal);
    QApplication::processEvents();
    int width = Bar().width();
    frame->close();
    // The saved string is parsed into the horizontal and vertical size pairs. The width docked at
    // the side lands in the vertical pair.
    BarSizes saved = ParseBarSizes(store->ReadSettingString(kMainFrameSection, "SizeBar E809", ""), {1, 1});
    EXPECT_EQ(saved.vertical.cx, width) << "docked at the left: the side-docked pair";
    EXPECT_EQ(store->ReadSettingInt(kMainFrameSection, "nToolbarsVersion", 0), 1);
    EXPECT_EQ(store->ReadSettingInt(kMainFrameSection, "msTreeAutoCDDelay", 0), 1500);
    EXPECT_EQ(store->ReadSettingInt(kMainFrameSection, "binTreeOptions", 0), 3);

    frame.reset();
    // A stored width 40 pixels wider than the saved one is written before reopening, so a matching
    // width at start can only come from the stored value.
    BarSizes wider = saved;
    wider.vertical.cx = width + 40;
    store->WriteSettingString(kMainFrameSection, "SizeBar E809", FormatBarSizes(wider));
    Open();
    ResizableBarSizes* sizes = frame->ResizableBar(TreeBar::kBarId);
    ASSERT_NE(sizes, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sizes->Sizes().vertical.cx == width + 40; }, 1000))
        << "the stored sizes are read back at start";
    // The bar must take the stored width even though the window also restores its own saved
    // layout.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Bar().width() == width + 40; }, 1000))
        << "the bar takes its stored width, over the window's stored arrangement: " << Bar().width();
}

}  // namespace
