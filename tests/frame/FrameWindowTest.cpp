// The main window's splitter, layouts, swap and what it stores at close.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QSplitterHandle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <fstream>

#include "FrameTestBench.h"
#include "TemporaryHome.h"
#include "frame/AddressBar.h"
#include "frame/FrameLayouts.h"
#include "frame/PaneSplitter.h"
#include "shell/FileClipboard.h"
#include "ui/CommandIds.h"
#include "ui/ProgressSBar.h"

using namespace quorvane;

namespace {

// Each folder gets one file named after it, holding that name, so the folders are not empty and
// list names of different lengths.
std::string MakeFolder(const std::string& name) {
    std::string folder = testing_support::CurrentTestRoot() + "/" + name;
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/" + name + ".txt") << name;
    return folder;
}

// Answers the next modal dialog: types text into an input dialog and accepts,
// or presses a button of a message box.
void AnswerNextDialog(std::function<void(QWidget*)> answer) {
    // A zero-time single shot runs once the caller has entered the dialog's modal loop, when
    // activeModalWidget is that dialog; if no modal widget is up, nothing is done.
    QTimer::singleShot(0, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal) answer(modal);
    });
}

class FrameWindow : public testing_support::FrameTestBench {
protected:
    void SetUp() override {
        left = MakeFolder("left");
        right = MakeFolder("right");
    }
    void Open() {
        OpenFrame(left, right);
        // A fixed size, and waiting until the window is exposed, so the splitter's lengths are
        // real when the tests measure them.
        frame->resize(800, 600);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    // Closing writes the settings, a fresh store reads them back from the file, and Open builds a
    // new frame from that store.
    void CloseAndReopen() {
        frame->close();
        frame.reset();
        store = std::make_unique<IniSettingsStore>("Quorvane ");
        Open();
    }

    std::string left, right;
};

}  // namespace

TEST_F(FrameWindow, EqualOneAndDoubleClickRules) {
    Open();
    PaneSplitter& splitter = frame->Splitter();
    // EqualPanes gives the first pane half of the usable length.
    int length = splitter.UsableLength();
    frame->Router().Execute(command::EqualPanes);
    EXPECT_EQ(splitter.FirstPaneSize(), length / 2);

    // With pane 1 active, OnePane collapses the first pane to 0.
    frame->SetActivePane(&frame->PaneAt(1));
    frame->Router().Execute(command::OnePane);
    EXPECT_EQ(splitter.FirstPaneSize(), 0) << "the right pane active takes everything";
    // A double-click on the bar alternates: a collapsed pane comes back as equal halves, and equal
    // halves collapse again to the active pane.
    splitter.HandleDoubleClick();
    EXPECT_EQ(splitter.FirstPaneSize(), length / 2) << "a collapsed pane comes back as equal panes";
    splitter.HandleDoubleClick();
    EXPECT_EQ(splitter.FirstPaneSize(), 0) << "otherwise one pane";
}

TEST_F(FrameWindow, StoresSplitActivePaneAndBarsAndRestoresThem) {
    Open();
    // Split, active pane and the tool bar's visibility are changed, then checked both in the store
    // and in the reopened frame.
    frame->Splitter().SetFirstPaneSize(321);
    frame->SetActivePane(&frame->PaneAt(1));
    frame->Router().Execute(command::ShowToolBar);
    EXPECT_FALSE(frame->ToolBar().isVisible());
    CloseAndReopen();
    EXPECT_EQ(store->ReadSettingInt("MainFrame Settings", "nLeftPaneWidth", 0), 321);
    EXPECT_EQ(store->ReadSettingInt("MainFrame Settings", "bLeftPaneActive", 1), 0);
    EXPECT_EQ(store->ReadSettingInt("MainFrame Settings", "nToolbarsVersion", 0), 1);
    EXPECT_EQ(frame->Splitter().FirstPaneSize(), 321);
    EXPECT_EQ(&frame->ActivePane(), &frame->PaneAt(1));
    EXPECT_FALSE(frame->ToolBar().isVisible());
}

TEST_F(FrameWindow, StatusBarHiddenByTheUserStaysHiddenAfterRestart) {
    Open();
    // Hidden status bar stays hidden across a restart, and shown again it stays shown.
    frame->Router().Execute(command::ShowStatusBar);
    EXPECT_FALSE(frame->StatusBar().isVisible());
    CloseAndReopen();
    EXPECT_FALSE(frame->StatusBar().isVisible());
    frame->Router().Execute(command::ShowStatusBar);
    CloseAndReopen();
    EXPECT_TRUE(frame->StatusBar().isVisible());
}

// Flat is a look: the bars move either way.
TEST_F(FrameWindow, BarsMoveWhetherFlatOrNot) {
    // For each flat setting the frame is rebuilt, so the value is read again at construction.
    for (int flat : {0, 1}) {
        store->WriteSettingInt("General Settings", "bFlatToolbars", flat);
        frame.reset();
        Open();
        EXPECT_TRUE(frame->ToolBar().isMovable()) << flat;
        EXPECT_TRUE(frame->Address().isMovable()) << flat;
    }
}

TEST_F(FrameWindow, LayoutsAreAViewSubmenu) {
    Open();
    QMenu* view = nullptr;
    // The View menu is found by its text, and its entries that open submenus are collected.
    for (QAction* menu : frame->menuBar()->actions())
        if (menu->text() == QStringLiteral("&View")) view = menu->menu();
    ASSERT_NE(view, nullptr);
    QStringList submenus;
    for (QAction* entry : view->actions())
        if (entry->menu()) submenus << entry->text();
    EXPECT_TRUE(submenus.contains(QStringLiteral("&Layouts"))) << submenus.join(QLatin1Char(',')).toStdString();
}

TEST_F(FrameWindow, ListColumnIsMeasuredOnTheNamesOfEachFolderRead) {
    const std::string longName = "a_rather_long_file_name_for_the_list_column.txt";
    std::string named = MakeFolder("named");
    std::ofstream(named + "/" + longName) << "x";
    // A large maximum, so the long name is not cut down by the cap.
    store->WriteSettingInt("Left Pane Settings", "nMaxListColumnWidth", 1000);
    left = named;
    Open();
    auto* list = qobject_cast<QListView*>(frame->PaneAt(0).CurrentView());
    ASSERT_NE(list, nullptr);
    int nameWidth = list->fontMetrics().horizontalAdvance(QString::fromStdString(longName));
    // The grid is wider than the long name while its folder is shown, narrower once the folder of
    // short names is read, and wider again after going back.
    EXPECT_GT(list->gridSize().width(), nameWidth) << "the first folder";
    frame->PaneAt(0).Logic().ReadFolder(right);
    EXPECT_LT(list->gridSize().width(), nameWidth) << "measured again for the short names";
    frame->PaneAt(0).Logic().ReadFolder(named);
    EXPECT_GT(list->gridSize().width(), nameWidth) << "and again for the long one";
}

TEST_F(FrameWindow, UpDownPanesStackThePanes) {
    // Stacked panes turn the splitter vertical, and the stored left pane width is used as the
    // first pane's height.
    store->WriteSettingInt("MainFrame Settings", "bUpDownPanes", 1);
    store->WriteSettingInt("MainFrame Settings", "nLeftPaneWidth", 120);
    Open();
    EXPECT_EQ(frame->Splitter().orientation(), Qt::Vertical);
    EXPECT_EQ(frame->Splitter().FirstPaneSize(), 120);
}

TEST_F(FrameWindow, SavingOffWritesNoFrameValues) {
    // With saving off, closing writes nothing: a fresh store finds neither the pane width nor the
    // window rectangle and returns the defaults asked for.
    store->WriteSettingInt("General Settings", "bSaveSettings", 0);
    Open();
    frame->Splitter().SetFirstPaneSize(200);
    frame->close();
    frame.reset();
    IniSettingsStore reread("Quorvane ");
    EXPECT_EQ(reread.ReadSettingInt("MainFrame Settings", "nLeftPaneWidth", -1), -1);
    EXPECT_EQ(reread.ReadSettingString("MainFrame Settings", "szWindowRect", "none"), "none");
}

TEST_F(FrameWindow, StoredRectangleBeyondIntGivesTheDefaultPlacement) {
    // The first wraps when read as "%d" (2^32 + 100); the second is too wide for int.
    for (const char* text : {"10,20,4294967396,400", "-2000000000,10,2000000000,700"}) {
        // Either rectangle is rejected and the window gets the default 1100 by 700.
        store->WriteSettingString("MainFrame Settings", "szWindowRect", text);
        OpenFrame(left, right);
        EXPECT_EQ(frame->size(), QSize(1100, 700)) << text;
        frame.reset();
    }
}

TEST_F(FrameWindow, LayoutDefinedByPromptIsStoredAndAppliedAfterRestart) {
    Open();
    // The view style and split to be stored in the layout are set before it is defined.
    frame->PaneAt(0).SetViewStyle(ViewStyle::Details);
    frame->Splitter().SetFirstPaneSize(222);
    // The prompt must offer "Layout 1"; 40 characters are typed to test the name limit.
    AnswerNextDialog([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->labelText(), QStringLiteral("Layout name ?"));
        EXPECT_EQ(dialog->textValue(), QStringLiteral("Layout 1"));
        dialog->findChild<QLineEdit*>()->setText(QString(40, QLatin1Char('n')));
        dialog->accept();
    });
    frame->Router().Execute(command::LayoutDefine1);
    ASSERT_TRUE(frame->Layouts().Slot(1));
    // The stored name is cut to 31 characters.
    EXPECT_EQ(frame->Layouts().Slot(1)->name, std::string(31, 'n'));
    EXPECT_EQ(frame->StatusBar().MessageText(), QStringLiteral("Layout stored ok."));

    CloseAndReopen();
    // After the restart only slot 1 is defined; slot 2's entry is disabled and tells which keys
    // define it, while slot 1's shows its name and Ctrl+7.
    ASSERT_TRUE(frame->Layouts().Slot(1)) << "loaded from the settings file";
    EXPECT_FALSE(frame->Layouts().Slot(2));
    frame->Router().UpdateStates();
    EXPECT_FALSE(frame->Router().Action(command::Layout1 + 1)->isEnabled());
    EXPECT_EQ(frame->Router().Action(command::Layout1 + 1)->text(), QStringLiteral("(press Ctrl+Shift+8 to define)"));
    EXPECT_EQ(frame->Router().Action(command::Layout1)->text(), QStringLiteral("&1: ") + QString(31, QLatin1Char('n')) + QStringLiteral("\tCtrl+7"));

    // View style and split are changed before applying layout 1, which must bring back Details and
    // 222.
    frame->PaneAt(0).SetViewStyle(ViewStyle::List);
    frame->Splitter().SetFirstPaneSize(400);
    frame->Router().Execute(command::Layout1);
    EXPECT_EQ(frame->PaneAt(0).CurrentViewStyle(), ViewStyle::Details);
    EXPECT_EQ(frame->Splitter().FirstPaneSize(), 222);
}

TEST_F(FrameWindow, LayoutFromAnotherScreenAsksFirstAndNoChangesNothing) {
    Open();
    frame->Layouts().Store(2, "Other screen");
    // The record is edited through const_cast to make its screen width differ from the current
    // one.
    LayoutRecord& stored = const_cast<LayoutRecord&>(*frame->Layouts().Slot(2));
    stored.screenWidth += 1;
    stored.leftViewMode = 59411;
    // Answering No to the resolution question must leave the pane as it was, in List style.
    AnswerNextDialog([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->text().startsWith(QStringLiteral("This layout was not defined at current screen resolution.")));
        box->button(QMessageBox::No)->click();
    });
    frame->Router().Execute(command::Layout1 + 1);
    EXPECT_EQ(frame->PaneAt(0).CurrentViewStyle(), ViewStyle::List);
}

TEST_F(FrameWindow, SwapPanesExchangesFoldersAndFocus) {
    Open();
    // Swapping exchanges the two panes' folders.
    frame->Router().Execute(command::SwapPanes);
    EXPECT_EQ(frame->PaneAt(0).Logic().Folder()->Path(), right);
    EXPECT_EQ(frame->PaneAt(1).Logic().Folder()->Path(), left);

    // With left gone only right can still be opened, and it moves into pane 1.
    std::filesystem::remove_all(left);
    frame->Router().Execute(command::SwapPanes);
    EXPECT_EQ(frame->PaneAt(1).Logic().Folder()->Path(), right) << "the pane whose folder still opens swaps";
}

TEST_F(FrameWindow, AFolderDroppedOnTheAddressBarOpensInTheActivePane) {
    Open();
    std::string target = MakeFolder("dropped");
    // The mime data is owned here, since the events only borrow it.
    std::unique_ptr<QMimeData> data(FileClipboard::MakeMimeData({target}, false));
    QLineEdit* edit = frame->Address().Edit();
    QPoint middle = edit->rect().center();
    // The drag-enter must be accepted before the drop opens the folder in the active pane.
    QDragEnterEvent enter(middle, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(middle), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);
    EXPECT_EQ(frame->ActivePane().Logic().Folder()->Path(), target);
}

TEST_F(FrameWindow, ARightClickOnTheSplitterBarOpensTheActivePanesMenu) {
    Open();
    // Handle 1 is the bar between the two panes.
    QSplitterHandle* bar = frame->Splitter().handle(1);
    QContextMenuEvent request(QContextMenuEvent::Mouse, bar->rect().center(), bar->mapToGlobal(bar->rect().center()));
    QApplication::sendEvent(bar, &request);
    EXPECT_TRUE(request.isAccepted());
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(qobject_cast<QMenu*>(popup), nullptr);
    // The menu is closed so the popup does not outlive the test.
    popup->close();
}
