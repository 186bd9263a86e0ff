/*
 * A two-tab options dialog: the General page edits the shared GeneralSettings in place, while the
 * Usability page edits the sheet's own usability values. The constructor builds both pages and
 * fills General from the settings. Leaving the General tab validates and commits that page. Most
 * check boxes are not kept as members; Check and Radio find them again by exact caption. A caption
 * must therefore read the same in the page builder and in the Fill and Take methods. Ok commits
 * both pages before closing, and Cancel puts back the snapshot of the general settings taken at
 * construction.
 */
#include "frame/OptionsSheet.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "frame/ExecutableFilter.h"
#include "ui/QStringBytes.h"

namespace quorvane {
namespace {

// Most callers drop the returned box and look it up later through Check, by the same caption.
QCheckBox* AddCheck(QBoxLayout* layout, const char* caption, bool checked) {
    auto* check = new QCheckBox(QString::fromUtf8(caption));
    check->setChecked(checked);
    layout->addWidget(check);
    return check;
}

// The id is what QButtonGroup::checkedId reports back, so it doubles as the stored value for
// groups read that way.
QRadioButton* AddRadio(QBoxLayout* layout, QButtonGroup* group, const char* caption, int id) {
    auto* radio = new QRadioButton(QString::fromUtf8(caption));
    group->addButton(radio, id);
    layout->addWidget(radio);
    return radio;
}

// Returns the box and hands back its vertical layout through inner; the caller adds the box to the
// page, then fills inner.
QGroupBox* Group(const char* title, QBoxLayout*& inner) {
    auto* box = new QGroupBox(QString::fromUtf8(title));
    inner = new QVBoxLayout(box);
    return box;
}

// A field with its caption in front; the caption's mnemonic focuses the field.
QLineEdit* AddNumberField(QBoxLayout* layout, const char* caption, int value) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QString::fromUtf8(caption));
    // The field holds plain text; the number is parsed and range-checked only when the page is
    // taken.
    auto* field = new QLineEdit(QString::number(value));
    field->setMaximumWidth(80);
    label->setBuddy(field);
    row->addWidget(label);
    row->addWidget(field);
    row->addStretch();
    layout->addLayout(row);
    return field;
}

}  // namespace

// copy_ snapshots the general settings so reject can undo commits made while switching tabs.
OptionsSheet::OptionsSheet(GeneralSettings& general, const UsabilityChoices& usability, UserPort& port, QWidget* parent)
    : QDialog(parent), general_(general), copy_(general), usability_(usability), port_(port) {
    setWindowTitle(QStringLiteral("Program Options"));
    tabs_ = new QTabWidget(this);
    tabs_->addTab(BuildGeneralPage(), QStringLiteral("General"));
    tabs_->addTab(BuildUsabilityPage(), QStringLiteral("Usability"));
    // Leaving the General page takes its values over, or stays on it.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
        // On a refusal, Refuse has already moved back to General with signals blocked and set
        // shownPage_, so the handler returns without overwriting it. Example: history field "abc",
        // click Usability; the warning shows and the General tab stays current.
        if (shownPage_ == GeneralPage && page != GeneralPage && !TakeGeneralPage()) return;
        shownPage_ = page;
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Ok"));
    connect(buttons, &QDialogButtonBox::accepted, this, &OptionsSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OptionsSheet::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    // Filled after both pages exist because it writes to the General widgets; the Usability page
    // takes its values while being built.
    FillGeneralPage();
}

QWidget* OptionsSheet::BuildGeneralPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    QBoxLayout* dates = nullptr;
    layout->addWidget(Group("Date shown", dates));
    dateKind_ = new QButtonGroup(page);
    // Ids 0 to 2 are the eFileDateUzed values; FillGeneralPage selects the button whose id equals
    // the stored value.
    AddRadio(dates, dateKind_, "Last &Modified", 0);
    AddRadio(dates, dateKind_, "Originally &Created", 1);
    AddRadio(dates, dateKind_, "Last &Accessed", 2);

    QBoxLayout* editor = nullptr;
    layout->addWidget(Group("Viewer/Editor", editor));
    auto* editorKind = new QButtonGroup(page);
    internalEditor_ = AddRadio(editor, editorKind, "Use the i&nternal, fast loading applet", 0);
    externalEditor_ = AddRadio(editor, editorKind, "&External", 1);
    auto* nameRow = new QHBoxLayout;
    editorName_ = new QLineEdit;
    browse_ = new QPushButton(QStringLiteral("&Browse..."));
    nameRow->addWidget(editorName_, 1);
    nameRow->addWidget(browse_);
    editor->addLayout(nameRow);
    // toggled fires on both check and uncheck, so the name field and Browse follow the external
    // choice either way.
    connect(externalEditor_, &QRadioButton::toggled, this, [this] { UpdateEditorControls(); });
    connect(browse_, &QPushButton::clicked, this, &OptionsSheet::BrowseForEditor);

    // These start unchecked; FillGeneralPage sets their real states once the page is built.
    AddCheck(layout, "&Save program state on exit", false);
    AddCheck(layout, "Show &Hidden files", false);
    historyItems_ = AddNumberField(layout, "History &Items maintained", 0);
    AddCheck(layout, "Show drive &Letters on DriveBar", false);
    AddCheck(layout, "Auto &Re-Sort after Moving/Copying etc.", false);
    AddCheck(layout, "&Flat Toolbars", false);
    layout->addStretch();
    return page;
}

QWidget* OptionsSheet::BuildUsabilityPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    QBoxLayout* list = nullptr;
    layout->addWidget(Group("Folder panes", list));
    AddCheck(list, "&Single click activation", usability_.list.singleClick);
    AddCheck(list, "&Grid lines in detailed mode", usability_.list.gridLines);
    AddCheck(list, "&Infotips for items", usability_.list.infoTips);
    AddCheck(list, "Full &row selection", usability_.list.fullRowSelect);
    columnWidth_ = AddNumberField(list, "&Maximum column width in list mode (pixels): ", usability_.maxColumnWidth);

    QBoxLayout* tiling = nullptr;
    layout->addWidget(Group("Pane tiling", tiling));
    auto* tilingGroup = new QButtonGroup(page);
    // Id 1 stands for upDownPanes true; TakeUsabilityPage reads horizontal_ directly rather than
    // the id.
    horizontal_ = AddRadio(tiling, tilingGroup, "&Horizontal", 1);
    vertical_ = AddRadio(tiling, tilingGroup, "&Vertical", 0);
    (usability_.upDownPanes ? horizontal_ : vertical_)->setChecked(true);

    QBoxLayout* tree = nullptr;
    layout->addWidget(Group("Folder tree", tree));
    AddCheck(tree, "Single &click to change folder && \"hands-free\" activation", usability_.treeSingleClick);
    AddCheck(tree, "&Automatic branch expansion when hovering on a node", usability_.treeAutoExpand);
    AddCheck(tree, "Automatically shift &focus to view after activation", usability_.treeFocusView);
    layout->addStretch();
    return page;
}

// Exact text match, mnemonic ampersand included; returns nullptr when no box carries that caption.
QCheckBox* OptionsSheet::Check(const char* caption) const {
    for (QCheckBox* check : findChildren<QCheckBox*>())
        if (check->text() == QString::fromUtf8(caption)) return check;
    return nullptr;
}

QRadioButton* OptionsSheet::Radio(const char* caption) const {
    for (QRadioButton* radio : findChildren<QRadioButton*>())
        if (radio->text() == QString::fromUtf8(caption)) return radio;
    return nullptr;
}

void OptionsSheet::FillGeneralPage() {
    // button returns null for an id outside 0 to 2, and then no date radio is checked.
    if (QAbstractButton* date = dateKind_->button(general_.eFileDateUzed)) date->setChecked(true);
    (general_.bUzeExternalEditor ? externalEditor_ : internalEditor_)->setChecked(true);
    editorName_->setText(QStringFromBytes(general_.szExternalEditorName));
    Check("&Save program state on exit")->setChecked(general_.bSaveSettings);
    Check("Show &Hidden files")->setChecked(general_.bShowHiddenFiles);
    historyItems_->setText(QString::number(general_.nHistoryItems));
    Check("Show drive &Letters on DriveBar")->setChecked(general_.bDrivebarLetters);
    Check("Auto &Re-Sort after Moving/Copying etc.")->setChecked(general_.bAutoReSort);
    Check("&Flat Toolbars")->setChecked(general_.bFlatToolbars);
    UpdateEditorControls();
}

void OptionsSheet::UpdateEditorControls() {
    editorName_->setEnabled(externalEditor_->isChecked());
    browse_->setEnabled(externalEditor_->isChecked());
}

bool OptionsSheet::Refuse(int page, QLineEdit* field, const std::string& message) {
    // A modal warning with Ok as its only answer; the parser's or the editor check's message is
    // shown as is.
    port_.Ask(Question{"Program Options", message, QuestionIcon::Warning, {Answer::Ok}, Answer::Ok});
    // Blocked so switching tabs here does not re-enter the currentChanged handler and validate
    // General again.
    QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(page);
    shownPage_ = page;
    field->setFocus();
    field->selectAll();
    return false;
}

bool OptionsSheet::TakeGeneralPage() {
    // Both fields are validated before any setting is written, so a refusal leaves general_
    // untouched.
    BoundedNumber history = ParseBoundedNumber(historyItems_->text().toStdString(), kHistoryItemsMin, kHistoryItemsMax);
    if (!history.value) return Refuse(GeneralPage, historyItems_, history.message);
    std::string editorName = editorName_->text().toStdString();
    if (ExternalEditorNameMissing(externalEditor_->isChecked(), editorName))
        return Refuse(GeneralPage, editorName_, kExternalEditorMissing);
    // checkedId is -1 when no date radio is checked, which stores 0, the Last Modified choice.
    general_.eFileDateUzed = std::max(0, dateKind_->checkedId());
    general_.bUzeExternalEditor = externalEditor_->isChecked();
    general_.szExternalEditorName = editorName;
    general_.bSaveSettings = Check("&Save program state on exit")->isChecked();
    general_.bShowHiddenFiles = Check("Show &Hidden files")->isChecked();
    general_.nHistoryItems = *history.value;
    general_.bDrivebarLetters = Check("Show drive &Letters on DriveBar")->isChecked();
    general_.bAutoReSort = Check("Auto &Re-Sort after Moving/Copying etc.")->isChecked();
    general_.bFlatToolbars = Check("&Flat Toolbars")->isChecked();
    return true;
}

bool OptionsSheet::TakeUsabilityPage() {
    BoundedNumber width = ParseBoundedNumber(columnWidth_->text().toStdString(), kColumnWidthMin, kColumnWidthMax);
    // As on General, the usability values are written only after the width passes its range check.
    if (!width.value) return Refuse(UsabilityPage, columnWidth_, width.message);
    usability_.list.singleClick = Check("&Single click activation")->isChecked();
    usability_.list.gridLines = Check("&Grid lines in detailed mode")->isChecked();
    usability_.list.infoTips = Check("&Infotips for items")->isChecked();
    usability_.list.fullRowSelect = Check("Full &row selection")->isChecked();
    usability_.maxColumnWidth = *width.value;
    usability_.upDownPanes = horizontal_->isChecked();
    usability_.treeSingleClick = Check("Single &click to change folder && \"hands-free\" activation")->isChecked();
    usability_.treeAutoExpand = Check("&Automatic branch expansion when hovering on a node")->isChecked();
    usability_.treeFocusView = Check("Automatically shift &focus to view after activation")->isChecked();
    return true;
}

void OptionsSheet::accept() {
    // General is taken first. If Usability then fails, general_ is already updated and the dialog
    // stays open on the Usability tab; a later Cancel still restores copy_.
    if (!TakeGeneralPage() || !TakeUsabilityPage()) return;
    QDialog::accept();
}

void OptionsSheet::reject() {
    // This also undoes values committed when the user left the General tab.
    general_ = copy_;
    QDialog::reject();
}

void OptionsSheet::ShowPage(int page) {
    // Signals are blocked, so a programmatic switch skips the General validation. The index is
    // read back into shownPage_ instead of using page directly.
    QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(page);
    shownPage_ = tabs_->currentIndex();
}

int OptionsSheet::CurrentPage() const { return tabs_->currentIndex(); }

// Any executable file (the platform has no executable extensions to filter by).
void OptionsSheet::BrowseForEditor() {
    QFileDialog dialog(this, QStringLiteral("Open"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);  // a native dialog takes no filter model
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setNameFilter(QStringLiteral("Executables (*)"));
    // The proxy is parented to the dialog, so it is deleted with it. The "*" filter lists every
    // file and leaves the narrowing to the proxy.
    dialog.setProxyModel(new ExecutableFilter(&dialog));
    // Cancelling or selecting nothing leaves the editor name as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    editorName_->setText(dialog.selectedFiles().front());
}

}  // namespace quorvane
