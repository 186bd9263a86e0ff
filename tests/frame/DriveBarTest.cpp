// The address bar's buttons and width, the drive bar and the drive dialog in
// the real main window, over the drives of this machine and real folders.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "FakeUDisks.h"
#include "FrameTestBench.h"
#include "ModalBoxAnswerer.h"
#include "PrivateBus.h"
#include "TemporaryHome.h"
#include "WhenDialogShows.h"
#include "frame/AddressBar.h"
#include "frame/DriveBar.h"
#include "frame/DriveCommands.h"
#include "frame/SelectDriveDialog.h"
#include "panes/PaneNavigator.h"
#include "shell/Mounts.h"
#include "shell/RemovableVolumes.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"
#include "ui/ProgressSBar.h"

using namespace quorvane;

namespace {

// Frame tests for the address bar, the drive bar and the drive dialog. SetUp only creates the
// folders; the frame is opened by Open, so a test can write settings into the store before the
// frame reads them.
class DriveBarFixture : public testing_support::FrameTestBench {
protected:
    void SetUp() override {
        // left gets two nested levels so parent, previous and next have somewhere to go; right is
        // empty.
        root = testing_support::CurrentTestRoot();
        left = root + "/left";
        right = root + "/right";
        std::filesystem::create_directories(left + "/sub/deeper");
        std::filesystem::create_directories(right);
    }
    // Opens the frame with left in pane 0 and right in pane 1, shows it, and makes pane 0 active,
    // so commands aimed at the active pane land on pane 0 unless a test activates pane 1.
    void Open() {
        OpenFrame(left, right);
        ASSERT_TRUE(ShowActive());
        Activate(0);
    }
    std::string PanePath(int index) { return Pane(index).Logic().Folder()->Path(); }
    // The index of the run's drive that holds path.
    int DriveIndexOf(const std::string& path) {
        // Mounts::DriveOf picks the mount that holds path among the run's drives, and the loop
        // then finds that mount's index by comparing mount points; -1 means no drive holds the
        // path.
        const std::vector<Mount>& drives = frame->Navigation().drives.Drives();
        std::optional<Mount> drive = Mounts::DriveOf(path, drives);
        for (std::size_t index = 0; index < drives.size(); ++index)
            if (drive && drives[index].mountPoint == drive->mountPoint) return int(index);
        return -1;
    }
    // Clicks the action's button after the state update idle time would do.
    void Click(QToolBar& bar, QAction* action) {
        // Action enabled and visible states are otherwise refreshed only when idle, so they are
        // updated first; a stale disabled button would fail the assertion below.
        frame->Router().UpdateStates();
        auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action));
        // Each assertion reports the action's text, so a failure names the button it was about.
        ASSERT_NE(button, nullptr) << action->text().toStdString();
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << action->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        // Processes pending events so the command the click triggered has finished before the
        // caller checks the panes.
        QApplication::processEvents();
    }

    std::string root, left, right;
};

// Separators become "|", so the order of the button groups can be compared as one vector.
std::vector<QString> ButtonTexts(QToolBar& bar) {
    std::vector<QString> texts;
    for (QAction* action : bar.actions()) texts.push_back(action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

}  // namespace

TEST_F(DriveBarFixture, AddressBarButtonsComeInOrderAndMoveTheActivePane) {
    Open();
    AddressBar& bar = frame->Address();
    std::vector<QString> texts = ButtonTexts(bar);
    // Eleven actions: entries 1 to 9 are compared by text and entry 10 by identity below; entry 0
    // is not checked.
    ASSERT_EQ(texts.size(), 11u);
    std::vector<QString> expected = {QStringLiteral("|"),         QStringLiteral("&Parent"), QStringLiteral("&Root"),
                                     QStringLiteral("&Desktop"),  QStringLiteral("|"),       QStringLiteral("Pr&evious"),
                                     QStringLiteral("&Next"),     QStringLiteral("|"),       QStringLiteral("Docu&ments")};
    EXPECT_EQ(std::vector<QString>(texts.begin() + 1, texts.begin() + 10), expected);
    // The bookmark button is compared by pointer to bookmark slot 1's action.
    EXPECT_EQ(bar.actions()[10], frame->Router().Action(command::GoToBookmark0 + 1));

    CommandRouter& router = frame->Router();
    // Starting two levels deep gives a parent and a history: Parent goes to sub, Previous back to
    // deeper, Next forward to sub again, Root to the mount point of left's drive.
    ASSERT_TRUE(Pane(0).Logic().OpenTypedLocation(left + "/sub/deeper"));
    Click(bar, router.Action(command::ParentFolder));
    EXPECT_EQ(PanePath(0), left + "/sub");
    Click(bar, router.Action(command::GoPrevious));
    EXPECT_EQ(PanePath(0), left + "/sub/deeper");
    Click(bar, router.Action(command::GoNext));
    EXPECT_EQ(PanePath(0), left + "/sub");
    Click(bar, router.Action(command::GoRoot));
    EXPECT_EQ(PanePath(0), Mounts::DriveOf(left)->mountPoint);
    EXPECT_EQ(PanePath(1), right) << "only the active pane moves";

    // With pane 1 active, bookmark 1 is set on left/sub and the pane moves away; the bar's
    // bookmark button must bring pane 1, not pane 0, back there.
    Activate(1);
    Pane(1).Logic().OpenTypedLocation(left + "/sub");
    Pane(1).Logic().Navigator().SetBookmark(1);
    Pane(1).Logic().OpenTypedLocation(right);
    Click(bar, router.Action(command::GoToBookmark0 + 1));
    EXPECT_EQ(PanePath(1), left + "/sub");
}

TEST_F(DriveBarFixture, TheComboTakesWhatTheRowLeavesOrTheStoredWidthWhenVertical) {
    // A stored width of 49 is not kept: right after opening the setting reads 280, the width the
    // combo takes again below once the bar is vertical.
    store->WriteSettingInt("MainFrame Settings", "nFolderComboWidth", 49);
    Open();
    EXPECT_EQ(store->ReadSettingInt("MainFrame Settings", "nFolderComboWidth", 0), 280) << "written back at once";
    AddressBar& address = frame->Address();
    DriveBar& drives = frame->DriveButtons();
    // Removing the break puts the drive bar on the address bar's row, where the combo must share
    // the width.
    frame->removeToolBarBreak(&drives);  // the drive bar joins the address bar's row
    // The window is 1000 pixels wider than the drive bar wants, leaving that room for the address
    // bar.
    frame->resize(drives.sizeHint().width() + 1000, 600);
    QTest::qWait(50);
    ASSERT_EQ(address.geometry().top(), drives.geometry().top()) << "both bars on the top row";
    int comboWide = address.Combo()->width();
    EXPECT_GT(comboWide, 350);
    EXPECT_LE(address.geometry().right(), drives.geometry().left()) << "the drive bar keeps its room";

    // Narrowing the window by 300 pixels must take all 300 from the combo while the drive bar
    // keeps its width; if the combo was 700 wide it becomes 400.
    int drivesWide = drives.width();
    frame->resize(drives.sizeHint().width() + 700, 600);
    QTest::qWait(50);
    EXPECT_EQ(drives.width(), drivesWide);
    EXPECT_EQ(address.Combo()->width(), comboWide - 300) << "the row lost 300 pixels";

    // Moved to the left dock area the address bar is vertical, and the combo width falls back to
    // the stored 280.
    frame->addToolBar(Qt::LeftToolBarArea, &address);
    QTest::qWait(50);
    EXPECT_EQ(address.Combo()->width(), 280);
}

TEST_F(DriveBarFixture, DriveBarHasTheShortcutButtonsThenOneButtonPerDrive) {
    Open();
    DriveBar& bar = frame->DriveButtons();
    // The drive bar holds four fixed actions (the to-root toggle, a separator, the network
    // shortcut, a separator) and then one action per drive of the run, in the same order.
    const std::vector<Mount>& drives = frame->Navigation().drives.Drives();
    ASSERT_FALSE(drives.empty());
    QList<QAction*> actions = bar.actions();
    ASSERT_EQ(actions.size(), qsizetype(4 + drives.size()));
    EXPECT_EQ(actions[0], frame->Router().Action(command::DriveBarToRoot));
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2], frame->Router().Action(command::SpecialNetwork));
    EXPECT_TRUE(actions[3]->isSeparator());
    // Only the first 26 drives are checked, because letters stop after Z.
    for (std::size_t index = 0; index < drives.size() && index < 26; ++index) {
        QAction* drive = actions[qsizetype(4 + index)];
        EXPECT_EQ(drive->text(), QString(QChar('A' + int(index))));
        // The tooltip ends with the mount point in parentheses, whatever comes before it.
        EXPECT_TRUE(drive->toolTip().endsWith(QStringLiteral(" (") + QString::fromStdString(drives[index].mountPoint) + ")"))
            << drive->toolTip().toStdString();
    }
    EXPECT_EQ(qobject_cast<QToolButton*>(bar.widgetForAction(actions[4]))->toolButtonStyle(), Qt::ToolButtonIconOnly)
        << "no letters unless asked for";
}

TEST_F(DriveBarFixture, DriveButtonsOpenTheRootOrTheDrivesLastFolderAsCtrlQSays) {
    Open();
    // The drive that holds left; -1 would mean left is on no listed drive, so the test stops
    // there.
    int drive = DriveIndexOf(left);
    ASSERT_GE(drive, 0);
    std::string mountPoint = frame->Navigation().drives.Drives()[drive].mountPoint;
    DriveBar& bar = frame->DriveButtons();
    QAction* toggle = frame->Router().Action(command::DriveBarToRoot);
    frame->Router().UpdateStates();
    // Before any Ctrl+Q the to-root mode is on, and the toggle's checked state follows it once the
    // states are updated.
    EXPECT_TRUE(frame->Navigation().driveBarToRoot) << "bDriveBar2Root defaults to 1";
    EXPECT_TRUE(toggle->isChecked()) << "pressed while it is 1";

    // With to-root on, the drive button opens the drive's mount point in the active pane, pane 0.
    Click(bar, bar.DriveActions()[drive]);
    EXPECT_EQ(PanePath(0), mountPoint);

    // Pane 0 is moved into left/sub and pane 1 made active; Ctrl+Q then turns the to-root mode
    // off, and the toggle follows.
    ASSERT_TRUE(Pane(0).Logic().OpenTypedLocation(left + "/sub"));
    Activate(1);
    Key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(frame->Navigation().driveBarToRoot);
    EXPECT_FALSE(toggle->isChecked());
    // The run's letter for drive index n is 'A' + n, so index 1 is 'B'; the drive's remembered
    // folder is read before the click, for comparison.
    std::string last = *frame->Navigation().drives.LastFolder(char('A' + drive));
    // With to-root off the same button opens that remembered folder in pane 1, now the active
    // pane, while pane 0 stays in left/sub.
    Click(bar, bar.DriveActions()[drive]);
    EXPECT_EQ(PanePath(1), last) << "the drive's current folder, in the active pane";
    EXPECT_EQ(PanePath(0), left + "/sub");

    // An index equal to the drive count and an index of -1 are both outside the drives, and
    // neither call moves pane 1.
    bar.OpenDrive(int(bar.Drives().size()), true);
    bar.OpenDrive(-1, true);
    EXPECT_EQ(PanePath(1), last) << "indexes outside the drives are ignored";

    frame->close();
    // The read defaults to 1, so reading 0 shows that closing wrote the turned-off mode.
    EXPECT_EQ(store->ReadSettingInt("MainFrame Settings", "bDriveBar2Root", 1), 0) << "saved at close";
}

TEST_F(DriveBarFixture, LettersInASmallFontWhenAskedForAndTheBarHides) {
    // Written before Open, so the frame builds the drive buttons with letters.
    store->WriteSettingInt("General Settings", "bDrivebarLetters", 1);
    Open();
    DriveBar& bar = frame->DriveButtons();
    auto* first = qobject_cast<QToolButton*>(bar.widgetForAction(bar.DriveActions()[0]));
    // With letters on, each drive button shows its letter under the icon in
    // DriveBar::kLetterPointSize points; the first drive's letter is "A".
    EXPECT_EQ(first->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(first->text(), QStringLiteral("A"));
    EXPECT_EQ(first->font().pointSize(), DriveBar::kLetterPointSize);
    auto* toggle = qobject_cast<QToolButton*>(bar.widgetForAction(frame->Router().Action(command::DriveBarToRoot)));
    // The to-root toggle has no letter of its own and shows a single space.
    EXPECT_EQ(toggle->text(), QStringLiteral(" "));

    // ShowDriveBar toggles: the bar was shown, so it hides, and after a state update its menu
    // entry is unchecked.
    ASSERT_TRUE(frame->Router().Execute(command::ShowDriveBar));
    EXPECT_FALSE(bar.isVisible());
    frame->Router().UpdateStates();
    EXPECT_FALSE(frame->Router().Action(command::ShowDriveBar)->isChecked());
}

TEST_F(DriveBarFixture, SelectDriveListsTheDrivesAndOpensTheChosenOneInItsPane) {
    Open();
    int drive = DriveIndexOf(right);
    std::string mountPoint = frame->Navigation().drives.Drives()[drive].mountPoint;
    QString title;
    QStringList texts;
    int preselected = -1;
    // The handler records the title, every row's text and the preselected row, switches the dialog
    // to opening the drive's root, and accepts.
    WhenDialogShows<SelectDriveDialog>([&](SelectDriveDialog& dialog) {
        title = dialog.windowTitle();
        for (int row = 0; row < dialog.List()->count(); ++row) texts << dialog.List()->item(row)->text();
        preselected = dialog.List()->currentRow();
        EXPECT_TRUE(dialog.CurrentFolderButton()->isChecked()) << "bGotoRoot defaults to 0";
        dialog.RootFolderButton()->setChecked(true);
        dialog.accept();
    });
    // Alt+F2 asks a drive for the second pane even though pane 0 is active; after the choice pane
    // 1 shows the mount point and becomes active.
    Key(Qt::Key_F2, Qt::AltModifier);
    EXPECT_EQ(title, QStringLiteral("Select disk drive for Second pane"));
    ASSERT_FALSE(texts.isEmpty());
    // Rows read "letter:) name", so the first row starts with "A:) ".
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("A:) "))) << texts[0].toStdString();
    EXPECT_EQ(preselected, drive) << "the pane's own drive";
    EXPECT_EQ(PanePath(1), mountPoint);
    EXPECT_TRUE(frame->IsActivePane(Pane(1).Logic()));

    // The menu entry acts on the active pane and says which key that is.
    frame->Router().UpdateStates();
    // The menu entry names the key for the active pane; pane 1 is active now, so it shows Alt+F2.
    EXPECT_EQ(frame->Router().Action(command::SelectDrive)->text(), QStringLiteral("&Select Drive...\tAlt+F2"));
    // The dialog section was read during this run, so saving writes bGotoRoot, now 1 after the
    // radio change above.
    chain.SaveAllSettings(*store, general);
    EXPECT_EQ(store->ReadSettingInt(kSelectDriveSection, "bGotoRoot", 0), 1) << "read in this run, so written";
}

TEST_F(DriveBarFixture, SelectDriveWithNothingSelectedStaysOpenAndDoubleClickSelects) {
    Open();
    int drive = DriveIndexOf(left);
    std::string mountPoint = frame->Navigation().drives.Drives()[drive].mountPoint;
    // Pane 0 is put in left/sub so that the drive's current folder differs from its root.
    ASSERT_TRUE(Pane(0).Logic().OpenTypedLocation(left + "/sub"));
    bool stayedOpen = false;
    bool smallAfterToggle = false;
    ModalBoxAnswerer* answerer = nullptr;
    WhenDialogShows<SelectDriveDialog>([&](SelectDriveDialog& dialog) {
        // The selection is cleared and an answerer set up before accepting, so it answers the
        // "Nothing was selected" warning that the accept raises; the dialog stays open afterwards.
        dialog.List()->clearSelection();
        answerer = new ModalBoxAnswerer(QMessageBox::Ok);
        dialog.accept();
        stayedOpen = dialog.isVisible();
        // The icon toggle switches to small icons shown as a list.
        dialog.IconToggle()->click();
        smallAfterToggle = dialog.SmallIcons() && dialog.List()->viewMode() == QListView::ListMode;
        // The item is scrolled into view and events processed so its rectangle is current; a click
        // and a double-click on its centre then choose it and close the dialog.
        QListWidgetItem* item = dialog.List()->item(drive);
        dialog.List()->scrollToItem(item);
        QApplication::processEvents();
        QRect rect = dialog.List()->visualItemRect(item);
        QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QTest::mouseDClick(dialog.List()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        // If the double-click left the dialog open, the test records the failure and rejects it,
        // so the modal loop ends and the test does not hang.
        if (dialog.isVisible()) {
            ADD_FAILURE() << "a double-click did not select";
            dialog.reject();
        }
    });
    // Alt+F1 asks a drive for the first pane, where the chosen drive opens.
    Key(Qt::Key_F1, Qt::AltModifier);
    ASSERT_NE(answerer, nullptr);
    EXPECT_EQ(answerer->text, QStringLiteral("Nothing was selected"));
    EXPECT_EQ(answerer->icon, QMessageBox::Warning);
    delete answerer;
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(smallAfterToggle);
    // bGotoRoot defaults to 0, so the chosen drive opens at its remembered folder rather than at
    // its mount point.
    std::string last = *frame->Navigation().drives.LastFolder(char('A' + drive));
    EXPECT_EQ(PanePath(0), last) << "the current folder of the drive, not its root " << mountPoint;
    // The icon size chosen in the dialog is kept in the frame's dialog settings.
    EXPECT_EQ(frame->Drives().DialogSettings().bSmallIcons, 1);
}

TEST_F(DriveBarFixture, DriveDialogSettingsAreReadOnFirstUseAndWrittenOnlyThen) {
    // Both values are stored before Open; they take effect only when the dialog is first used.
    store->WriteSettingInt(kSelectDriveSection, "bSmallIcons", 1);
    store->WriteSettingInt(kSelectDriveSection, "bGotoRoot", 1);
    Open();
    EXPECT_FALSE(frame->Drives().DialogSettings().loaded);
    // While the dialog has not been used its section is not written: a value of 7 put in by hand
    // survives the save.
    store->WriteSettingInt(kSelectDriveSection, "bSmallIcons", 7);  // an unopened dialog leaves the section alone
    chain.SaveAllSettings(*store, general);
    EXPECT_EQ(store->ReadSettingInt(kSelectDriveSection, "bSmallIcons", 0), 7);

    // Set back to 1 so that the first use of the dialog reads small icons and the root option from
    // the store.
    store->WriteSettingInt(kSelectDriveSection, "bSmallIcons", 1);
    bool small = false, root = false;
    WhenDialogShows<SelectDriveDialog>([&](SelectDriveDialog& dialog) {
        small = dialog.SmallIcons() && dialog.List()->viewMode() == QListView::ListMode;
        root = dialog.RootFolderButton()->isChecked();
        dialog.reject();
    });
    frame->Router().Execute(command::SelectDrive);
    EXPECT_TRUE(small);
    EXPECT_TRUE(root);
}

TEST_F(DriveBarFixture, ARemovableVolumeNotMountedIsListedAndMountedWhenChosen) {
    // A private bus with a fake disk service offers one removable drive with a PHOTOS file system
    // that is not mounted; mounting it is expected to yield root/media/sdb1, which is created
    // beforehand so the pane can open it.
    testing_support::PrivateBus bus;
    if (!bus.Running()) GTEST_SKIP() << "no dbus-daemon";
    testing_support::FakeUDisks udisks;
    QDBusConnection service = bus.Connect(QStringLiteral("udisks"));
    ASSERT_TRUE(udisks.Register(service));
    udisks.AddDrive(QStringLiteral("stick"), true);
    udisks.AddFileSystem(QStringLiteral("sdb1"), QStringLiteral("stick"), QStringLiteral("PHOTOS"), {});
    std::filesystem::create_directories(root + "/media/sdb1");
    udisks.mountFolder = QString::fromStdString(root + "/media/");
    Open();
    // The removable volumes are given their own client connection to the private bus, after the
    // frame is open.
    frame->Drives().SetRemovableVolumes(std::make_unique<RemovableVolumes>(bus.Connect(QStringLiteral("client"))));

    QString text;
    int row = -1;
    // Volumes that are not mounted are listed last, so the handler picks the last row and records
    // its text.
    auto choose = [&](SelectDriveDialog& dialog) {
        row = dialog.List()->count() - 1;
        text = dialog.List()->item(row)->text();
        dialog.List()->setCurrentRow(row);
        dialog.accept();
    };
    WhenDialogShows<SelectDriveDialog>(choose);
    Key(Qt::Key_F2, Qt::AltModifier);
    // The volume takes the letter after all drives, 'A' plus its row.
    EXPECT_EQ(text, QString(QChar('A' + row)) + QStringLiteral(":) PHOTOS (/dev/sdb1)")) << "the next letter";
    // Choosing it sends exactly one mount request, and pane 1 then opens the mounted folder.
    EXPECT_EQ(udisks.mounted.size(), 1);
    EXPECT_EQ(PanePath(1), root + "/media/sdb1");

    // Now the fake refuses to mount; the box answerer is created before the command so it catches
    // the warning.
    udisks.mountError = true;
    WhenDialogShows<SelectDriveDialog>(choose);
    ModalBoxAnswerer box;
    frame->Router().Execute(command::SelectDriveFirst);
    // The failed request is still counted, so two mount calls in all, and pane 0 stays on left.
    EXPECT_EQ(udisks.mounted.size(), 2);
    EXPECT_EQ(box.text, QStringLiteral("Cannot mount PHOTOS (/dev/sdb1):\nNot authorized to mount"));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(PanePath(0), left) << "the pane stays where it was";
}
