// The Program Options sheet in the real main window: Cancel puts the General
// Settings back, Ok changes both panes in its order, the tiling asks for a
// restart, and out-of-range numbers keep the sheet open.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <functional>

#include "FrameTestBench.h"
#include "TemporaryHome.h"
#include "frame/OptionsSheet.h"
#include "frame/PaneSplitter.h"
#include "frame/ProgramOptions.h"
#include "panes/ListStyle.h"
#include "panes/PaneListModel.h"
#include "ui/CommandIds.h"

using namespace quorvane;

namespace {

// Runs step on the next modal widget once it shows.
void OnNextModal(std::function<void(QWidget*)> step) {
    // The step runs inside the modal widget's own event loop. Callers must therefore queue it
    // before triggering the dialog.
    QTimer::singleShot(0, [step] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        step(modal);
    });
}

// Presses Ok of the next message box, keeping its text.
void AnswerMessage(std::string* text) {
    // The caller's string receives the box text. The call must come before the action that shows
    // the box.
    OnNextModal([text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        *text = box->text().toStdString();
        box->button(QMessageBox::Ok)->click();
    });
}

class OptionsSheetTest : public testing_support::FrameTestBench {
protected:
    void SetUp() override {
        // Each folder gets a visible file and a hidden one, so a change to the hidden-files
        // setting can be seen in the listing.
        for (const char* side : {"left", "right"}) {
            std::string folder = testing_support::CurrentTestRoot() + "/" + side;
            std::filesystem::create_directories(folder);
            std::ofstream(folder + "/visible.txt") << "v";
            std::ofstream(folder + "/.hidden") << "h";
            folders.push_back(folder);
        }
        OpenFrame(folders[0], folders[1]);
        frame->resize(900, 600);
        ASSERT_TRUE(ShowActive());
    }
    // Opens the sheet and runs steps on it while it is open.
    void RunSheet(std::function<void(OptionsSheet&)> steps) {
        // The step is queued before Execute because Execute blocks until the sheet closes.
        OnNextModal([steps](QWidget* modal) {
            auto* sheet = qobject_cast<OptionsSheet*>(modal);
            ASSERT_NE(sheet, nullptr);
            steps(*sheet);
        });
        frame->Router().Execute(command::ProgramOptions);
        QApplication::processEvents();
    }
    // accept runs the sheet's checks. With a wrong value, the sheet stays open, as the
    // wrong-values test shows.
    static void Ok(OptionsSheet& sheet) { sheet.accept(); }

    std::vector<std::string> folders;
};

}  // namespace

TEST_F(OptionsSheetTest, CancelPutsEveryGeneralSettingBack) {
    // The editor name is set to a non-default value before the snapshot, so Cancel's restore is
    // also checked for this field.
    general.szExternalEditorName = "kate";
    GeneralSettings before = general;
    RunSheet([](OptionsSheet& sheet) {
        sheet.Radio("Last &Accessed")->setChecked(true);
        sheet.Radio("&External")->setChecked(true);
        sheet.EditorNameField()->setText(QStringLiteral("gedit"));
        sheet.Check("Show &Hidden files")->setChecked(false);
        sheet.Check("&Flat Toolbars")->setChecked(true);
        sheet.HistoryItemsField()->setText(QStringLiteral("30"));
        // Leaving the page takes its values over; Cancel must still undo them.
        sheet.findChild<QTabWidget*>()->setCurrentIndex(OptionsSheet::UsabilityPage);
        sheet.Check("&Grid lines in detailed mode")->setChecked(false);
        sheet.reject();
    });
    EXPECT_EQ(general, before);
    EXPECT_EQ(Pane(0).ListStyle(), before.lvsExtendedStyle);
    // Tiling was never touched, so it stays off.
    EXPECT_EQ(frame->Settings().bUpDownPanes, false);
}

TEST_F(OptionsSheetTest, OkChangesBothPanes) {
    ASSERT_GE(Row(0, ".hidden"), 0) << "hidden files are shown by default";
    RunSheet([](OptionsSheet& sheet) {
        sheet.Check("Show &Hidden files")->setChecked(false);
        sheet.Radio("Last &Accessed")->setChecked(true);
        sheet.Check("&Grid lines in detailed mode")->setChecked(false);
        sheet.Check("Full &row selection")->setChecked(true);
        sheet.Check("&Single click activation")->setChecked(true);
        sheet.ColumnWidthField()->setText(QStringLiteral("30"));
        sheet.Check("&Automatic branch expansion when hovering on a node")->setChecked(false);
        Ok(sheet);
    });
    // 0x4000 stays, grid lines (0x1) go, and full-row selection and single-click activation are
    // added.
    const int expectedStyle = 0x4000 | liststyle::FullRowSelect | liststyle::SingleClickActivation;
    for (int index : {0, 1}) {
        // Both panes read their folders again, so the hidden file vanishes from each of them.
        EXPECT_EQ(Row(index, ".hidden"), -1) << "pane " << index << " read its folder again";
        EXPECT_GE(Row(index, "visible.txt"), 0);
        EXPECT_EQ(Pane(index).Model().headerData(PaneListModel::DateColumn, Qt::Horizontal, Qt::DisplayRole).toString(),
                  QStringLiteral("Accessed"));
        EXPECT_EQ(Pane(index).ListStyle(), expectedStyle);
        EXPECT_EQ(Pane(index).Logic().Settings().nMaxListColumnWidth, 0) << "30 is below 50: no cap";
    }
    EXPECT_EQ(general.lvsExtendedStyle, expectedStyle);
    EXPECT_EQ(frame->Settings().binTreeOptions, 0x1) << "bit 1 cleared, bit 0 kept";

    RunSheet([](OptionsSheet& sheet) {
        // The sheet is filled from the active pane, so the choices made on the previous Ok show
        // again.
        EXPECT_TRUE(sheet.Check("&Single click activation")->isChecked()) << "filled from the active pane";
        sheet.ColumnWidthField()->setText(QStringLiteral("200"));
        Ok(sheet);
    });
    // The new cap of 200 reaches the second pane as well, not only the active one.
    EXPECT_EQ(Pane(1).Logic().Settings().nMaxListColumnWidth, 200);
}

TEST_F(OptionsSheetTest, TilingAsksForARestartAndIsSavedAtClose) {
    Qt::Orientation shown = frame->Splitter().orientation();
    std::string message;
    RunSheet([&message](OptionsSheet& sheet) {
        sheet.Radio("&Horizontal")->setChecked(true);
        // The restart box appears during accept, so its answer is queued inside the sheet step,
        // before Ok.
        AnswerMessage(&message);
        Ok(sheet);
    });
    EXPECT_EQ(message, kRestartMessage);
    // The setting is applied only at the next start, so the splitter keeps its orientation.
    EXPECT_EQ(frame->Splitter().orientation(), shown) << "the panes stay until the next start";
    frame->close();
    // The new tiling reaches the store only when the frame closes.
    EXPECT_EQ(store->ReadSettingInt("MainFrame Settings", "bUpDownPanes", 0), 1);
}

TEST_F(OptionsSheetTest, WrongValuesKeepTheSheetOpenOnTheField) {
    // Each failing Ok shows one message box, and each box writes into its own slot.
    std::vector<std::string> messages(3);
    bool stillOpen = false;
    bool focusOnEditorName = false;
    RunSheet([&](OptionsSheet& sheet) {
        // 51 is above the history maximum of 50, so Ok fails on the first check.
        sheet.HistoryItemsField()->setText(QStringLiteral("51"));
        AnswerMessage(&messages[0]);
        Ok(sheet);
        // Processing events here lets the focus move to the failing field before the next step
        // reads it.
        QApplication::processEvents();
        sheet.HistoryItemsField()->setText(QStringLiteral("50"));
        sheet.Radio("&External")->setChecked(true);
        sheet.EditorNameField()->setText(QStringLiteral("   "));
        AnswerMessage(&messages[1]);
        Ok(sheet);
        QApplication::processEvents();
        focusOnEditorName = sheet.focusWidget() == sheet.EditorNameField();
        // Choosing the internal applet removes the name requirement, so the next failure comes
        // only from the column width of 1001.
        sheet.Radio("Use the i&nternal, fast loading applet")->setChecked(true);
        sheet.ColumnWidthField()->setText(QStringLiteral("1001"));
        AnswerMessage(&messages[2]);
        Ok(sheet);
        QApplication::processEvents();
        stillOpen = sheet.isVisible() && sheet.CurrentPage() == OptionsSheet::UsabilityPage;
        sheet.ColumnWidthField()->setText(QStringLiteral("1000"));
        Ok(sheet);
    });
    EXPECT_EQ(messages[0], "Please enter an integer between 2 and 50.");
    EXPECT_EQ(messages[1], kExternalEditorMissing);
    EXPECT_EQ(messages[2], "Please enter an integer between 0 and 1000.");
    EXPECT_TRUE(focusOnEditorName);
    EXPECT_TRUE(stillOpen);
    // Only the final Ok, with all values in range, writes the settings: 50 history items, the
    // internal applet and a width of 1000.
    EXPECT_EQ(general.nHistoryItems, 50);
    EXPECT_FALSE(general.bUzeExternalEditor);
    EXPECT_EQ(Pane(0).Logic().Settings().nMaxListColumnWidth, 1000);
}

// The sheet remembers the page shown when it closed and opens on that page the next time.
TEST_F(OptionsSheetTest, OpensOnThePageLastShown) {
    int opened = -1;
    RunSheet([](OptionsSheet& sheet) {
        sheet.findChild<QTabWidget*>()->setCurrentIndex(OptionsSheet::UsabilityPage);
        Ok(sheet);
    });
    RunSheet([&opened](OptionsSheet& sheet) {
        opened = sheet.CurrentPage();
        sheet.reject();
    });
    EXPECT_EQ(opened, OptionsSheet::UsabilityPage);
}
