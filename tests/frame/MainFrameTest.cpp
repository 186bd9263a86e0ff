// The main window with its two panes, commands and status texts.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <fstream>

#include "FrameTestBench.h"
#include "TemporaryHome.h"
#include "ui/CommandIds.h"
#include "ui/ProgressSBar.h"
#include "panes/PaneCaptionStrip.h"
#include "panes/PaneListModel.h"

using namespace quorvane;
using testing_support::CurrentTestRoot;

namespace {

// File fi holds i + 1 bytes. Three files therefore total 1 + 2 + 3 = 6 bytes, the sum the status
// bar reports.
std::string MakeFolder(const std::string& name, int files) {
    std::string folder = CurrentTestRoot() + "/" + name;
    std::filesystem::create_directories(folder);
    for (int i = 0; i < files; ++i) std::ofstream(folder + "/f" + std::to_string(i)) << std::string(i + 1, 'x');
    return folder;
}

class MainFrameFixture : public testing_support::FrameTestBench {
protected:
    void SetUp() override {
        // The two panes get different file counts (3 and 2), so a count shows which pane a result
        // came from.
        left = MakeFolder("left", 3);
        right = MakeFolder("right", 2);
        OpenFrame(left, right);
    }

    std::string left, right;
};

}  // namespace

TEST_F(MainFrameFixture, BothPanesShowTheirFoldersAndTheStatusBarSummarises) {
    EXPECT_EQ(frame->PaneAt(0).Logic().Folder()->Path(), left);
    EXPECT_EQ(frame->PaneAt(1).Logic().Folder()->Path(), right);
    EXPECT_EQ(frame->PaneAt(0).Logic().List().Count(), 3);
    // The title follows the active pane's folder. The first pane is active after opening.
    EXPECT_EQ(frame->windowTitle().toStdString(), "Quorvane - " + left);
    frame->UpdateStatusTexts();
    // With nothing selected, the text counts every object in the pane. Once rows are selected, the
    // wording switches to the selection.
    EXPECT_EQ(frame->StatusBar().SelectionPane()->text(), QStringLiteral("3 Objects, 6 bytes in total"));
    EXPECT_TRUE(frame->StatusBar().FreeSpacePane()->text().endsWith(QStringLiteral(" free")));

    // The range 0 to 2 is inclusive. Three rows of 1, 2 and 3 bytes give "3 objects selected, 6
    // bytes in total".
    frame->PaneAt(0).Logic().List().SetSelectedRange(0, 2, true);
    frame->UpdateStatusTexts();
    EXPECT_EQ(frame->StatusBar().SelectionPane()->text().toStdString(), "3 objects selected, 6 bytes in total");
}

TEST_F(MainFrameFixture, RefreshGoesToTheActivePaneOrWithAltToTheOther) {
    ProgressSBar& bar = frame->StatusBar();
    // Execute returns whether the command was handled. Without a context, Refresh acts on the
    // active pane.
    ASSERT_TRUE(frame->Router().Execute(command::Refresh));
    EXPECT_EQ(bar.MessageText(), QStringLiteral("First pane contents have been refreshed"));
    // The file is created before the refresh so that the second pane's count rising from 2 to 3
    // proves it read its folder again.
    std::ofstream(right + "/arrived") << "new";
    // The true flag in CommandContext sends the command to the other pane, as the "Second pane"
    // message shows.
    ASSERT_TRUE(frame->Router().Execute(command::Refresh, CommandContext{true}));
    EXPECT_EQ(bar.MessageText(), QStringLiteral("Second pane contents have been refreshed"));
    EXPECT_EQ(frame->PaneAt(1).Logic().List().Count(), 3);

    // Once the second pane is active, a plain Refresh goes to it and the title switches to its
    // folder.
    frame->SetActivePane(&frame->PaneAt(1));
    frame->Router().Execute(command::Refresh);
    EXPECT_EQ(bar.MessageText(), QStringLiteral("Second pane contents have been refreshed"));
    EXPECT_EQ(frame->windowTitle().toStdString(), "Quorvane - " + right);
}

TEST_F(MainFrameFixture, ViewStyleCommandsSwitchTheActivePaneAndCheckTheCurrentOne) {
    PaneView& pane = frame->PaneAt(0);
    // Execute changes only the active pane's style. The action check marks follow only after
    // UpdateStates.
    frame->Router().Execute(command::Details);
    frame->Router().UpdateStates();
    EXPECT_EQ(pane.CurrentViewStyle(), ViewStyle::Details);
    EXPECT_TRUE(frame->Router().Action(command::Details)->isChecked());
    EXPECT_FALSE(frame->Router().Action(command::List)->isChecked());
    EXPECT_EQ(frame->PaneAt(1).CurrentViewStyle(), ViewStyle::List);

    frame->Router().Execute(command::LargeIcons);
    frame->Router().UpdateStates();
    EXPECT_TRUE(frame->Router().Action(command::LargeIcons)->isChecked());
    EXPECT_EQ(pane.Logic().Settings().nViewStyle, 59409);
}

TEST_F(MainFrameFixture, ActivationFollowsFocusAndRecolorsTheCaptions) {
    // Focus changes only reach a shown, exposed window, so the frame is shown and exposure is
    // awaited before focusing.
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    frame->PaneAt(1).CurrentView()->setFocus();
    // Processing events delivers the focus change that makes the focused pane active and recolours
    // both caption strips.
    QApplication::processEvents();
    EXPECT_EQ(&frame->ActivePane(), &frame->PaneAt(1));
    EXPECT_TRUE(frame->PaneAt(1).findChild<PaneCaptionStrip*>()->IsActive());
    EXPECT_FALSE(frame->PaneAt(0).findChild<PaneCaptionStrip*>()->IsActive());
}

TEST_F(MainFrameFixture, SelectionFromTheWidgetReachesThePaneAndBack) {
    PaneView& pane = frame->PaneAt(0);
    QItemSelectionModel* selection = pane.CurrentView()->selectionModel();
    // Selecting in the Qt selection model must reach the pane's list. The steps after it check the
    // reverse direction, list to widget.
    selection->select(pane.Model().index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(pane.Logic().List().IsSelected(0));
    pane.Logic().List().SetSelected(2, true);
    EXPECT_TRUE(selection->isRowSelected(2, {}));
    pane.Logic().List().ClearSelection();
    EXPECT_FALSE(selection->hasSelection());
}

TEST_F(MainFrameFixture, EnteringAFolderAndGoingBackUp) {
    // The subfolder appears after the pane read its folder, so RefreshFolder has to run before the
    // name can be focused.
    std::filesystem::create_directory(left + "/sub");
    frame->PaneAt(0).Logic().RefreshFolder(false, nullptr);
    ASSERT_TRUE(frame->PaneAt(0).Logic().FocusItemByName("sub", false));
    frame->PaneAt(0).OpenItem(true, {});
    EXPECT_EQ(frame->PaneAt(0).Logic().Folder()->Path(), left + "/sub");
    // After going to the parent, the focus lands on the folder just left, so "sub" is the focused
    // item.
    frame->PaneAt(0).Logic().Navigator().GoToParent();
    EXPECT_EQ(frame->PaneAt(0).Logic().Folder()->Path(), left);
    int focused = frame->PaneAt(0).Logic().List().Focused();
    ASSERT_GE(focused, 0);
    EXPECT_EQ(frame->PaneAt(0).Logic().List().At(focused)->name, "sub");
}

// Overlay 2: a symbolic link looks like what it points to, marked as a link.
TEST_F(MainFrameFixture, LinksCarryTheLinkOverlay) {
    std::ofstream(left + "/plain.txt") << "x";
    std::filesystem::create_symlink(left + "/plain.txt", left + "/linked.txt");
    std::filesystem::create_directory(left + "/folder");
    std::filesystem::create_directory_symlink(left + "/folder", left + "/linked folder");
    PaneView& pane = frame->PaneAt(0);
    pane.Logic().RefreshFolder(false, nullptr);
    // Each icon is rendered to a 16x16 image, so the comparison is on what is drawn.
    auto image = [&](const std::string& name) {
        QModelIndex index = pane.Model().index(Row(0, name), 0);
        return pane.Model().data(index, Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
    };
    EXPECT_NE(image("linked.txt"), image("plain.txt"));
    EXPECT_NE(image("linked folder"), image("folder"));
}

// The bars take their themed icons when they are built, before any pane lists an item.
class EmptyPanesFrame : public testing_support::FrameTestBench {
protected:
    // The theme is set here, before the test calls OpenFrame, because the bars take their icons
    // when they are built.
    void SetUp() override {
        // As on a desktop that names no theme: the system's icon folders, no theme chosen.
        QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }
    // The theme search paths and theme name are process-wide. They are restored after the frame is
    // torn down, so later tests see the earlier values.
    void TearDown() override {
        FrameTestBench::TearDown();
        QIcon::setThemeSearchPaths(savedPaths_);
        QIcon::setThemeName(savedTheme_);
    }

private:
    // These members are initialised at construction, before SetUp changes the theme, so they hold
    // the values to restore.
    const QStringList savedPaths_ = QIcon::themeSearchPaths();
    const QString savedTheme_ = QIcon::themeName();
};

TEST_F(EmptyPanesFrame, TheBarsHaveIconsAlsoWhenBothPanesStartEmpty) {
    const std::string empty = testing_support::CurrentTestRoot() + "/empty";
    std::filesystem::create_directories(empty);
    OpenFrame(empty, empty);
    int withIcons = 0, buttons = 0;
    for (QAction* action : frame->ToolBar().actions()) {
        // Separators and actions without text are not counted. Every remaining toolbar action must
        // carry an icon.
        if (action->isSeparator() || action->text().isEmpty()) continue;
        ++buttons;
        if (!action->icon().isNull()) ++withIcons;
    }
    ASSERT_GT(buttons, 0);
    EXPECT_EQ(withIcons, buttons);
}
