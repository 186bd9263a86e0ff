#pragma once
// The Select Items dialog ("Unselect items" in unselect mode): a pattern
// combo box over the "Selection Pattern History" and the options of group
// selection. On "Select"/"Unselect" the trimmed pattern becomes the newest
// history entry and the options are taken over; an empty pattern is refused
// with a warning and the focus goes back to the field. "Cancel" changes nothing.
#include <QDialog>

#include "core/GeneralSettings.h"
#include "core/UserPort.h"
#include "panes/PaneSelection.h"
#include "panes/SelectionPatterns.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace quorvane {

class SelectItemsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxPatternLength = 100;  // characters

    // paneHasSelection enables the two options that only make sense with a selection.
    SelectItemsDialog(SelectMode mode, SelectionPatterns& patterns, GeneralSettings& general, bool paneHasSelection,
                      UserPort& port, QWidget* parent = nullptr);

    // Shows the dialog for the pane modally: true when a pattern was given.
    static bool Run(SelectMode mode, PaneSelection& selection, QWidget* parent);

    QComboBox* PatternCombo() const { return pattern_; }
    QCheckBox* FoldersBox() const { return folders_; }
    QCheckBox* AddToSelectionBox() const { return addToSelection_; }
    QCheckBox* WithinSelectionBox() const { return withinSelection_; }
    QPushButton* ApplyButton() const { return apply_; }

    void accept() override;

private:
    void BuildOptions(SelectMode mode, bool paneHasSelection);

    SelectionPatterns& patterns_;
    GeneralSettings& general_;
    UserPort& port_;
    QComboBox* pattern_ = nullptr;
    QCheckBox* folders_ = nullptr;
    QCheckBox* addToSelection_ = nullptr;
    QCheckBox* withinSelection_ = nullptr;
    QPushButton* apply_ = nullptr;
};

}  // namespace quorvane
