/*
 * Builds and runs the modal dialog that asks for a group-selection pattern. The constructor lays
 * out a history combo box, the explanation text, the three option boxes made by BuildOptions, and
 * the apply and cancel buttons. The combo and the boxes start from the shared SelectionPatterns
 * and GeneralSettings, which the dialog holds by reference. Only accept() writes back to them, so
 * a cancelled dialog leaves both untouched. Run builds the dialog from a PaneSelection's parts and
 * reports whether it was accepted.
 */
#include "panes/SelectItemsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/HistoryComboBehaviour.h"

namespace quorvane {
namespace {

constexpr const char* kExplanation =
    "Specify selection criteria using the wildcard characters * and ?. Multiple selection patterns can be "
    "specified, if separated by commas. Exclude files using e.g. \"-*.c\" (leading minus).";

// Strips spaces, tabs, CR and LF from both ends, so "  *.c \n" gives "*.c". An all-blank text
// gives an empty string, which accept() refuses.
std::string Trimmed(const std::string& text) {
    constexpr const char* kBlanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

SelectItemsDialog::SelectItemsDialog(SelectMode mode, SelectionPatterns& patterns, GeneralSettings& general,
                                     bool paneHasSelection, UserPort& port, QWidget* parent)
    : QDialog(parent), patterns_(patterns), general_(general), port_(port) {
    // The mode picks the title, icon and apply caption, and (through BuildOptions) whether the
    // selection options can be used.
    const bool selecting = mode == SelectMode::Select;
    setWindowTitle(selecting ? QStringLiteral("Select Items") : QStringLiteral("Unselect items"));
    setWindowIcon(QIcon::fromTheme(selecting ? QStringLiteral("edit-select-all") : QStringLiteral("edit-clear")));
    auto* layout = new QVBoxLayout(this);

    pattern_ = new QComboBox(this);
    HistoryComboBehaviour::Attach(pattern_);
    // Typing in the edit field stops at kMaxPatternLength (100) characters.
    pattern_->lineEdit()->setMaxLength(kMaxPatternLength);
    pattern_->setMinimumContentsLength(40);
    pattern_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    HistoryComboBehaviour::FillCombo(pattern_, patterns_.History(), general_.nHistoryItems);
    auto* label = new QLabel(QStringLiteral("&Pattern:"), this);
    // The buddy lets the "&Pattern" mnemonic move the focus to the combo.
    label->setBuddy(pattern_);
    layout->addWidget(label);
    layout->addWidget(pattern_);

    auto* explanation = new QLabel(QString::fromUtf8(kExplanation), this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);

    // BuildOptions must run before the addWidget calls below, since it creates folders_,
    // addToSelection_ and withinSelection_, which are null until then.
    BuildOptions(mode, paneHasSelection);
    layout->addWidget(folders_);
    layout->addWidget(addToSelection_);
    layout->addWidget(withinSelection_);

    auto* buttons = new QDialogButtonBox(this);
    apply_ = buttons->addButton(selecting ? QStringLiteral("Select") : QStringLiteral("Unselect"), QDialogButtonBox::AcceptRole);
    apply_->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // The accepted signal goes to the overridden accept(), so the empty-pattern check runs before
    // the dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &SelectItemsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SelectItemsDialog::reject);
    layout->addWidget(buttons);
    pattern_->setFocus();
}

void SelectItemsDialog::BuildOptions(SelectMode mode, bool paneHasSelection) {
    folders_ = new QCheckBox(QStringLiteral("Apply to &folder objects, too"), this);
    folders_->setChecked(general_.bSelectIncFolders);
    addToSelection_ = new QCheckBox(QStringLiteral("&Add items to current selection"), this);
    addToSelection_->setChecked(general_.bSelectAddOnTop);
    withinSelection_ = new QCheckBox(QStringLiteral("&Within current selection only"), this);
    // This flag comes from SelectionPatterns rather than GeneralSettings, unlike the two boxes
    // above.
    withinSelection_->setChecked(patterns_.withinSelection);
    // Adding to the selection and narrowing it exclude each other.
    connect(addToSelection_, &QCheckBox::toggled, this, [this](bool on) {
        // Unchecking the other box emits its toggled(false), which that box's lambda ignores, so
        // the two handlers cannot call each other in a loop.
        if (on) withinSelection_->setChecked(false);
    });
    connect(withinSelection_, &QCheckBox::toggled, this, [this](bool on) {
        if (on) addToSelection_->setChecked(false);
    });
    // Both options need a selection and are offered only in select mode. When disabled, they keep
    // the checked state from the settings, and accept() still writes that state back.
    const bool withSelection = mode == SelectMode::Select && paneHasSelection;
    addToSelection_->setEnabled(withSelection);
    withinSelection_->setEnabled(withSelection);
}

void SelectItemsDialog::accept() {
    std::string pattern = Trimmed(HistoryComboBehaviour::EditText(pattern_));
    // Returning without QDialog::accept keeps the dialog open with nothing saved.
    if (pattern.empty()) {
        Question empty;
        empty.title = "Quorvane";  // the framework titles its validation messages with the program name
        empty.text = "Pattern should not be empty";
        empty.icon = QuestionIcon::Warning;
        port_.Ask(empty);
        pattern_->setFocus();
        return;
    }
    // The pattern enters the history before the options are saved. The head of this history is the
    // pattern the group commands apply.
    patterns_.History().Add(general_.nHistoryItems, pattern);
    general_.bSelectIncFolders = folders_->isChecked();
    general_.bSelectAddOnTop = addToSelection_->isChecked();
    patterns_.withinSelection = withinSelection_->isChecked();
    // QDialog::accept comes last, so exec() reports Accepted only after every setting has been
    // written.
    QDialog::accept();
}

bool SelectItemsDialog::Run(SelectMode mode, PaneSelection& selection, QWidget* parent) {
    SelectItemsDialog dialog(mode, selection.Patterns(), selection.General(), selection.HasSelection(), selection.Port(),
                             parent);
    // True only when a non-empty pattern reached QDialog::accept. Closing the window or pressing
    // Cancel gives false.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace quorvane
