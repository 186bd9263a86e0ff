#pragma once
// The "Find files or folders" dialog and AskFindFiles, the one call the
// Tools menu makes: it loads the Find files settings on first use, shows the
// dialog on the given folder, and returns the search record on "Find" (the
// checks of FindFilesCriteria passed, the histories updated and the dialog's
// lasting values kept for the next dialog) or nothing on "Cancel".
//
// The three constraint check boxes start off in every dialog and each
// enables the controls of its group; "Scan all drives" puts the roots of
// the local fixed drives into "Look in" and, cleared, the folder the dialog
// opened with. Dates are typed in the user's short date format.
#include <QDialog>
#include <QLocale>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GeneralSettings.h"
#include "core/SaveChain.h"
#include "core/UserPort.h"
#include "panes/DriveFolders.h"
#include "search/FindFilesCriteria.h"
#include "search/FindFilesSettings.h"
#include "search/GrepSettings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace quorvane {

class Namespace;

struct FindFilesDialogServices {
    SettingsStore& store;
    SaveChain* saveChain;           // where the settings join the exit-time save
    const GeneralSettings& general;  // nHistoryItems, eFileDateUzed
    GrepSettings& grep;              // the Named and Find what histories and the text options
    std::shared_ptr<FindFilesSettings> settings;  // one for the program
    Namespace& shellNamespace;       // for reading look-in entries
    const DriveFolders& drives;      // for "C:" entries and "Scan all drives"
    UserPort& port;                  // the warnings
    // Picks a folder for "Browse..." starting at the given one; unset: the system's folder dialog.
    std::function<std::optional<std::string>(QWidget* parent, const std::string& start)> chooseFolder;
};

// Shows the dialog on startFolder (the active pane's folder) and returns the
// record to search with on "Find", nothing on "Cancel".
std::optional<FindRecord> AskFindFiles(QWidget* parent, const std::string& startFolder,
                                       FindFilesDialogServices& services);

class FindFilesDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxTextLength = 128;
    static constexpr const char* kTitle = "Find files or folders";
    static constexpr const char* kBrowseTitle = "Select the root folder for the search";

    // services.settings must be loaded.
    FindFilesDialog(FindFilesDialogServices& services, std::string startFolder, QWidget* parent = nullptr);

    // What "Find" built.
    const std::optional<FindRecord>& Record() const { return record_; }

    QComboBox* NamedCombo() const { return named_; }
    QComboBox* LookInCombo() const { return lookIn_; }
    QPushButton* BrowseButton() const { return browse_; }
    QCheckBox* SubfoldersBox() const { return subfolders_; }
    QCheckBox* AllDrivesBox() const { return allDrives_; }
    QGroupBox* DateGroup() const { return dateGroup_; }
    QCheckBox* UseDateBox() const { return useDate_; }
    QRadioButton* BetweenButton() const { return between_; }
    QLineEdit* FromField() const { return from_; }
    QLineEdit* UntilField() const { return until_; }
    QRadioButton* PreviousButton() const { return previous_; }
    QSpinBox* HowManyBackBox() const { return howManyBack_; }
    QComboBox* UnitsCombo() const { return units_; }
    QCheckBox* UseSizeBox() const { return useSize_; }
    QComboBox* SizeKindCombo() const { return sizeKind_; }
    QSpinBox* KiloBytesBox() const { return kiloBytes_; }
    QCheckBox* UseTextBox() const { return useText_; }
    QComboBox* TextCombo() const { return text_; }
    QCheckBox* NonTextBox() const { return nonText_; }
    QCheckBox* MatchCaseBox() const { return matchCase_; }
    QCheckBox* WholeWordsBox() const { return wholeWords_; }
    QPushButton* FindButton() const { return find_; }

    void accept() override;

private:
    QLayout* BuildWhereRows();
    QGroupBox* BuildDateGroup();
    QGroupBox* BuildSizeGroup();
    QGroupBox* BuildTextGroup();
    void SetTabOrder();
    void UpdateGroups();
    void ScanAllDrives(bool all);
    void Browse();
    FindFilesCriteria Criteria() const;
    void Focus(FindFilesField field);
    void KeepLastingValues();

    FindFilesDialogServices& services_;
    const std::string startFolder_;
    const QLocale locale_;
    std::optional<FindRecord> record_;
    QComboBox* named_ = nullptr;
    QComboBox* lookIn_ = nullptr;
    QPushButton* browse_ = nullptr;
    QCheckBox* subfolders_ = nullptr;
    QCheckBox* allDrives_ = nullptr;
    QGroupBox* dateGroup_ = nullptr;
    QCheckBox* useDate_ = nullptr;
    QRadioButton* between_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* until_ = nullptr;
    QRadioButton* previous_ = nullptr;
    QSpinBox* howManyBack_ = nullptr;
    QComboBox* units_ = nullptr;
    QCheckBox* useSize_ = nullptr;
    QComboBox* sizeKind_ = nullptr;
    QSpinBox* kiloBytes_ = nullptr;
    QCheckBox* useText_ = nullptr;
    QComboBox* text_ = nullptr;
    QCheckBox* nonText_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* wholeWords_ = nullptr;
    QPushButton* find_ = nullptr;
    // The controls each constraint check box switches, in tab order after it.
    std::vector<QWidget*> dateControls_, sizeControls_, textControls_;
};

}  // namespace quorvane
