#pragma once
// The "Program Options" sheet: the General page edits the General Settings
// (taken over when the page is left or Ok is pressed; Cancel puts the copy
// taken at the start back), the Usability page the panes' list style, their
// column cap, the tiling and the tree options. Numbers out of range and a
// missing external editor name keep the sheet open on the field.
#include <QDialog>

#include "core/GeneralSettings.h"
#include "core/UserPort.h"
#include "frame/ProgramOptions.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quorvane {

class OptionsSheet : public QDialog {
    Q_OBJECT
public:
    enum Page { GeneralPage = 0, UsabilityPage = 1 };

    OptionsSheet(GeneralSettings& general, const UsabilityChoices& usability, UserPort& port, QWidget* parent);

    // The page shown when the sheet opens and the one shown now.
    void ShowPage(int page);
    int CurrentPage() const;
    // Valid only after Ok.
    const UsabilityChoices& Usability() const { return usability_; }

    // The controls, for tests and keyboard use.
    QLineEdit* HistoryItemsField() const { return historyItems_; }
    QLineEdit* ColumnWidthField() const { return columnWidth_; }
    QLineEdit* EditorNameField() const { return editorName_; }
    QPushButton* BrowseButton() const { return browse_; }
    QCheckBox* Check(const char* caption) const;
    QRadioButton* Radio(const char* caption) const;

    void accept() override;
    void reject() override;

private:
    QWidget* BuildGeneralPage();
    QWidget* BuildUsabilityPage();
    void FillGeneralPage();
    bool TakeGeneralPage();
    bool TakeUsabilityPage();
    bool Refuse(int page, QLineEdit* field, const std::string& message);
    void BrowseForEditor();
    void UpdateEditorControls();

    GeneralSettings& general_;
    const GeneralSettings copy_;
    UsabilityChoices usability_;
    UserPort& port_;
    QTabWidget* tabs_ = nullptr;
    int shownPage_ = GeneralPage;
    QButtonGroup* dateKind_ = nullptr;
    QRadioButton* internalEditor_ = nullptr;
    QRadioButton* externalEditor_ = nullptr;
    QLineEdit* editorName_ = nullptr;
    QPushButton* browse_ = nullptr;
    QLineEdit* historyItems_ = nullptr;
    QLineEdit* columnWidth_ = nullptr;
    QRadioButton* horizontal_ = nullptr;
    QRadioButton* vertical_ = nullptr;
};

}  // namespace quorvane
