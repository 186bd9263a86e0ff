// The "Find files or folders" dialog driven as the user would: the groups
// each constraint check box switches, "Scan all drives", Browse, the
// warnings that keep the dialog open with the focus on the field at fault,
// dates in the short date format, and what "Find" returns and leaves for
// the next dialog of the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <filesystem>

#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "WhenDialogShows.h"
#include "search/FindFilesDialog.h"
#include "shell/IniSettingsStore.h"
#include "shell/ShellNamespace.h"

namespace quorvane {
namespace {

using testing_support::CurrentTestRoot;
namespace fs = std::filesystem;

// A local mount at mountPoint; network and optical stay at the defaults of Mount.
Mount DriveAt(std::string mountPoint, bool removable = false) {
    Mount drive;
    drive.mountPoint = std::move(mountPoint);
    drive.removable = removable;
    return drive;
}

// Whether the focus is on control (an editable combo box passes it to its edit field).
bool HasFocus(QWidget* control, QWidget* focus) { return focus && (focus == control || control->isAncestorOf(focus)); }

class FindFilesDialogWidgetTest : public ::testing::Test {
protected:
    // Three mounts: the root folder, a removable stick and root/b, so "Scan all drives" must list
    // "/" and root/b only.
    void SetUp() override {
        root = CurrentTestRoot() + "/tree";
        fs::create_directories(root + "/a");
        fs::create_directories(root + "/b");
        drives = std::make_unique<DriveFolders>(
            std::vector<Mount>{DriveAt("/"), DriveAt("/media/stick", true), DriveAt(root + "/b")});
        // With this value the dialog titles its date group "Date Created" and records
        // DateKind::Created.
        general.eFileDateUzed = 1;
        // English (United States) makes the short date format M/d/yy, which the warnings quote and
        // the test dates use; TearDown restores the system locale for later tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Built on first use and then kept, so a chooseFolder set on it before the dialog is made is
    // the one that Browse calls.
    FindFilesDialogServices& Services() {
        if (!services)
            services = std::make_unique<FindFilesDialogServices>(FindFilesDialogServices{
                store, &chain, general, grep, settings, *shellNamespace, *drives, port, {}});
        return *services;
    }
    // Loads the settings before the dialog is built on root.
    std::unique_ptr<FindFilesDialog> MakeDialog() {
        FindFilesSettings::LoadOnce(settings, store, general, &chain);
        return std::make_unique<FindFilesDialog>(Services(), root);
    }
    // AskFindFiles with the dialog answered by answer.
    std::optional<FindRecord> Ask(const std::function<void(FindFilesDialog&)>& answer) {
        // Registered before AskFindFiles because the dialog is shown and answered inside that
        // call; a cancelled dialog gives an empty optional.
        WhenDialogShows<FindFilesDialog>([answer](FindFilesDialog& dialog) { answer(dialog); });
        return AskFindFiles(nullptr, root, Services());
    }
    // The texts the scripted port was asked, in order; the port answers them in place of message
    // boxes.
    std::vector<std::string> Questions() const {
        std::vector<std::string> texts;
        for (const Question& question : port.questions) texts.push_back(question.text);
        return texts;
    }

    std::string root;
    IniSettingsStore store{"Quorvane "};
    GeneralSettings general;
    SaveChain chain;
    GrepSettings grep;
    std::shared_ptr<FindFilesSettings> settings = std::make_shared<FindFilesSettings>();
    std::unique_ptr<ShellNamespace> shellNamespace = ShellNamespace::CreateDefault();
    std::unique_ptr<DriveFolders> drives;
    testing_support::ScriptedUserPort port;
    std::unique_ptr<FindFilesDialogServices> services;
};

TEST_F(FindFilesDialogWidgetTest, EachConstraintBoxSwitchesOnlyItsOwnGroup) {
    auto dialog = MakeDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Find files or folders"));
    EXPECT_EQ(dialog->DateGroup()->title(), QStringLiteral("Date Created"));
    EXPECT_EQ(dialog->LookInCombo()->currentText().toStdString(), root);
    EXPECT_EQ(dialog->FromField()->text(), QString());
    // Until starts at today's date in the short format and From starts empty, so an untouched date
    // group holds only Until today, which counts as no constraint.
    EXPECT_EQ(dialog->UntilField()->text(), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    EXPECT_TRUE(HasFocus(dialog->NamedCombo(), dialog->focusWidget()));

    const std::vector<QWidget*> dateGroup = {dialog->BetweenButton(),  dialog->FromField(),
                                             dialog->UntilField(),     dialog->PreviousButton(),
                                             dialog->HowManyBackBox(), dialog->UnitsCombo()};
    const std::vector<QWidget*> sizeGroup = {dialog->SizeKindCombo(), dialog->KiloBytesBox()};
    const std::vector<QWidget*> textGroup = {dialog->TextCombo(), dialog->NonTextBox(), dialog->MatchCaseBox(),
                                             dialog->WholeWordsBox()};
    // 1 when every control of the group is enabled, 0 when none is.
    auto enabled = [](const std::vector<QWidget*>& group) {
        int count = 0;
        for (QWidget* control : group) count += control->isEnabled() ? 1 : 0;
        return count == int(group.size()) ? 1 : count == 0 ? 0 : -1;  // -1: a mixed group
    };
    EXPECT_FALSE(dialog->UseDateBox()->isChecked() || dialog->UseSizeBox()->isChecked() ||
                 dialog->UseTextBox()->isChecked());
    // With no box checked, all three groups start disabled, while Named and Subfolders stay
    // usable.
    EXPECT_EQ(enabled(dateGroup) + enabled(sizeGroup) + enabled(textGroup), 0);
    EXPECT_TRUE(dialog->NamedCombo()->isEnabled() && dialog->SubfoldersBox()->isEnabled());

    dialog->UseSizeBox()->click();
    EXPECT_EQ(enabled(sizeGroup), 1);
    EXPECT_EQ(enabled(dateGroup), 0);
    EXPECT_EQ(enabled(textGroup), 0);
    dialog->UseDateBox()->click();
    dialog->UseTextBox()->click();
    EXPECT_EQ(enabled(dateGroup), 1);
    EXPECT_EQ(enabled(textGroup), 1);
    dialog->UseSizeBox()->click();
    EXPECT_EQ(enabled(sizeGroup), 0);
    EXPECT_EQ(enabled(dateGroup), 1) << "the other groups stay as they are";
}

TEST_F(FindFilesDialogWidgetTest, ScanAllDrivesListsTheFixedRootsAndClearedReturnsToTheStartFolder) {
    auto dialog = MakeDialog();
    // Unchecking does not bring back the text typed before checking; it brings back the start
    // folder, root.
    dialog->LookInCombo()->setEditText(QStringLiteral("elsewhere"));
    dialog->AllDrivesBox()->click();
    // The removable stick is left out, and the fixed roots come in mount order.
    EXPECT_EQ(dialog->LookInCombo()->currentText().toStdString(), "/," + root + "/b");
    dialog->AllDrivesBox()->click();
    EXPECT_EQ(dialog->LookInCombo()->currentText().toStdString(), root);
}

TEST_F(FindFilesDialogWidgetTest, BrowseStartsAtTheLookInTextAndTakesTheChosenFolder) {
    std::string startedAt;
    Services().chooseFolder = [&](QWidget*, const std::string& start) -> std::optional<std::string> {
        startedAt = start;
        return root + "/a";
    };
    auto dialog = MakeDialog();
    // The leading spaces are trimmed before the text reaches the folder chooser.
    dialog->LookInCombo()->setEditText(QString::fromStdString("  " + root + "/b"));
    dialog->BrowseButton()->click();
    EXPECT_EQ(startedAt, root + "/b");
    EXPECT_EQ(dialog->LookInCombo()->currentText().toStdString(), root + "/a");
    // An empty optional stands for a cancelled chooser.
    Services().chooseFolder = [](QWidget*, const std::string&) { return std::optional<std::string>(); };
    dialog->BrowseButton()->click();
    EXPECT_EQ(dialog->LookInCombo()->currentText().toStdString(), root + "/a") << "cancelled: unchanged";
}

TEST_F(FindFilesDialogWidgetTest, AFailedCheckWarnsAndKeepsTheDialogOpenOnTheFieldAtFault) {
    bool stillOpen = false;
    bool textHadFocus = false, fromHadFocus = false;
    auto record = Ask([&](FindFilesDialog& dialog) {
        dialog.NamedCombo()->setEditText(QStringLiteral("*.txt"));
        dialog.UseTextBox()->click();
        dialog.TextCombo()->setEditText(QString());
        // Empty text with the Text box on fails; the warning keeps the dialog open with the focus
        // in Text.
        dialog.FindButton()->click();
        stillOpen = dialog.isVisible();
        textHadFocus = HasFocus(dialog.TextCombo(), dialog.focusWidget());

        dialog.TextCombo()->setEditText(QStringLiteral("needle"));
        dialog.UseDateBox()->click();
        // A day-first date does not fit M/d/yy, so Find warns again and focuses From.
        dialog.FromField()->setText(QStringLiteral("31.12.2024"));
        dialog.FindButton()->click();
        fromHadFocus = HasFocus(dialog.FromField(), dialog.focusWidget());
        // With From cleared only Until today remains, which is no date constraint, so the text
        // alone lets this Find through.
        dialog.FromField()->setText(QString());
        dialog.FindButton()->click();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(textHadFocus);
    EXPECT_TRUE(fromHadFocus);
    ASSERT_EQ(Questions(), (std::vector<std::string>{"Text to be found was not specified",
                                                     "Use 'M/d/yy' format for the date"}));
    EXPECT_EQ(port.questions.front().icon, QuestionIcon::Warning);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->text->text, "needle");
    EXPECT_FALSE(record->dateWindow) << "until today alone is no constraint";
    // The text history kept by the grep settings receives the searched text.
    EXPECT_EQ(grep.FindHistory().MostRecent(), "needle");
}

TEST_F(FindFilesDialogWidgetTest, FindReturnsTheRecordAndTheNextDialogStartsWithTheLastValues) {
    auto record = Ask([&](FindFilesDialog& dialog) {
        dialog.NamedCombo()->setEditText(QStringLiteral("note"));
        dialog.LookInCombo()->setEditText(QStringLiteral("a, b"));
        // Subfolders starts checked, so this click turns recursion off.
        dialog.SubfoldersBox()->click();
        dialog.UseDateBox()->click();
        dialog.PreviousButton()->click();
        dialog.HowManyBackBox()->setValue(2);
        // Index 1 is days here: two of them give a window 2 * 864,000,000,000 = 1,728,000,000,000
        // ticks wide.
        dialog.UnitsCombo()->setCurrentIndex(1);
        dialog.UseSizeBox()->click();
        // Index 1 limits size from above: the window's maximum becomes 3 * 1024 = 3072 bytes.
        dialog.SizeKindCombo()->setCurrentIndex(1);
        dialog.KiloBytesBox()->setValue(3);
        // Match case is kept in the grep options even though the Text box is off and the record
        // has no text.
        dialog.MatchCaseBox()->setChecked(true);
        dialog.FindButton()->click();
    });
    ASSERT_TRUE(record);
    EXPECT_EQ(record->patterns, std::vector<std::string>{"*note*"});
    EXPECT_EQ(record->lookInFolders, (std::vector<std::string>{root + "/a", root + "/b"}));
    EXPECT_FALSE(record->recursive);
    EXPECT_EQ(record->dateKind, DateKind::Created);
    ASSERT_TRUE(record->dateWindow && record->sizeWindow);
    EXPECT_EQ(record->dateWindow->upper - record->dateWindow->lower, 2ULL * 24 * 3600 * 10'000'000);
    EXPECT_EQ(record->sizeWindow->maximum, 3u * 1024);
    EXPECT_FALSE(record->text);
    EXPECT_TRUE(settings->IsLoaded());
    EXPECT_TRUE(grep.options.bMatchCase);

    bool checked = false;
    // Named and the option values come back from the last Find, Look in returns to the pane's
    // folder with the last text first in its list, and the three constraint boxes start unchecked
    // again.
    auto cancelled = Ask([&](FindFilesDialog& dialog) {
        checked = true;
        EXPECT_EQ(dialog.NamedCombo()->currentText(), QStringLiteral("note"));
        EXPECT_EQ(dialog.LookInCombo()->currentText().toStdString(), root) << "the pane's folder again";
        EXPECT_EQ(dialog.LookInCombo()->itemText(0), QStringLiteral("a, b"));
        EXPECT_FALSE(dialog.SubfoldersBox()->isChecked());
        EXPECT_TRUE(dialog.PreviousButton()->isChecked());
        EXPECT_EQ(dialog.HowManyBackBox()->value(), 2);
        EXPECT_EQ(dialog.UnitsCombo()->currentIndex(), 1);
        EXPECT_EQ(dialog.SizeKindCombo()->currentIndex(), 1);
        EXPECT_EQ(dialog.KiloBytesBox()->value(), 3);
        EXPECT_TRUE(dialog.MatchCaseBox()->isChecked());
        EXPECT_FALSE(dialog.UseDateBox()->isChecked() || dialog.UseSizeBox()->isChecked()) << "per dialog";
        dialog.SubfoldersBox()->click();
        // Cancelling after unchecking Subfolders must leave bRecursiveFind as the last Find stored
        // it.
        dialog.reject();
    });
    EXPECT_TRUE(checked);
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(settings->options.bRecursiveFind) << "Cancel keeps nothing";

    // Saving through the chain writes what the accepted Find left: 3 kB, and "a, b" at the head of
    // the look-in history.
    chain.SaveAllSettings(store, general);
    EXPECT_EQ(store.ReadSettingInt(kFindFilesSection, "nkByteSize", 0), 3);
    EXPECT_EQ(store.ReadSettingString(kFindFileLookInHistorySection, "0", ""), "a, b");
}

// Two-digit years are read as 2024 and 2049; a From in 1899 counts as no date, and with Until
// empty nothing is left, so that case has no window.
TEST_F(FindFilesDialogWidgetTest, DatesAreReadInTheShortDateFormat) {
    struct Case {
        QString from, until;
        std::optional<CalendarDate> lower, upper;  // none: no date constraint
    } const cases[] = {
        {"1/2/24", "3/4/2025", CalendarDate{2024, 1, 2}, CalendarDate{2025, 3, 4}},
        {"", "12/31/49", std::nullopt, CalendarDate{2049, 12, 31}},
        {"1/2/1899", "", std::nullopt, std::nullopt},
    };
    for (const Case& test : cases) {
        auto record = Ask([&](FindFilesDialog& dialog) {
            dialog.NamedCombo()->setEditText(QStringLiteral("*"));
            dialog.UseDateBox()->click();
            dialog.FromField()->setText(test.from);
            dialog.UntilField()->setText(test.until);
            dialog.UseSizeBox()->click();  // so that no dates is still a search
            dialog.FindButton()->click();
        });
        ASSERT_TRUE(record) << test.from.toStdString();
        ASSERT_EQ(record->dateWindow.has_value(), test.upper.has_value()) << test.from.toStdString();
        if (!test.upper) continue;
        // The expected bounds come from DateWindowBetween, with an empty From passed as nullopt.
        const FindDateWindow expected = DateWindowBetween(test.lower, *test.upper);
        EXPECT_EQ(record->dateWindow->lower, expected.lower) << test.from.toStdString();
        EXPECT_EQ(record->dateWindow->upper, expected.upper) << test.until.toStdString();
    }
    // No case raised a warning, so every date was read.
    EXPECT_TRUE(port.questions.empty());
}

}  // namespace
}  // namespace quorvane
