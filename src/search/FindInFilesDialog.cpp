/*
 * Builds the Find in files dialog over GrepSettings: two history combo boxes for the text and the
 * file types, a read-only folder field, and three option boxes loaded from the stored options.
 * accept() checks the text, writes both histories and the options back into the settings, and
 * fills the TextSearchRequest that Request() returns. Rejecting leaves all of them untouched.
 */
#include "search/FindInFilesDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/HistoryComboBehaviour.h"

namespace quorvane {
namespace {

constexpr const char* kExplanation =
    "The search is more efficient when confined in a smaller set of files (e.g. excluding non-text ones). Multiple "
    "file types can be specified, if separated by commas.";

// Shared setup for both combos: the history behaviour is attached, the typed text is capped at
// maxLength, and the list is filled from the history.
QComboBox* HistoryCombo(QWidget* parent, const HistoryList& history, int capacity, int maxLength) {
    auto* combo = new QComboBox(parent);
    HistoryComboBehaviour::Attach(combo);
    // Entering text adds no item to the list; the histories change only in accept().
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(maxLength);
    combo->setMinimumContentsLength(40);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    HistoryComboBehaviour::FillCombo(combo, history, capacity);
    return combo;
}

}  // namespace

FindInFilesDialog::FindInFilesDialog(GrepSettings& settings, int historyCapacity, const std::string& folderDisplayName,
                                     UserPort& port, QWidget* parent)
    : QDialog(parent), settings_(settings), historyCapacity_(historyCapacity), port_(port) {
    setWindowTitle(QStringLiteral("Find in files"));
    text_ = HistoryCombo(this, settings_.FindHistory(), historyCapacity_, kMaxTextLength);
    fileTypes_ = HistoryCombo(this, settings_.FileTypesHistory(), historyCapacity_, kMaxFileTypesLength);
    folder_ = new QLineEdit(QString::fromUtf8(folderDisplayName.data(), qsizetype(folderDisplayName.size())), this);
    folder_->setReadOnly(true);
    // The folder is shown but not edited, and the tab order passes over it.
    folder_->setFocusPolicy(Qt::NoFocus);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Find what"), text_);
    form->addRow(QStringLiteral("&Search files of type"), fileTypes_);
    form->addRow(QStringLiteral("In folder"), folder_);

    // Must run before the layout below, which adds the three boxes created here.
    BuildOptions();
    auto* explanation = new QLabel(QString::fromUtf8(kExplanation), this);
    explanation->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    find_ = buttons->addButton(QStringLiteral("Find"), QDialogButtonBox::AcceptRole);
    find_->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &FindInFilesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FindInFilesDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(nonText_);
    layout->addWidget(matchCase_);
    layout->addWidget(wholeWords_);
    layout->addWidget(explanation);
    layout->addWidget(buttons);
    // Typing replaces the text offered from the history.
    text_->setFocus();
    text_->lineEdit()->selectAll();
}

void FindInFilesDialog::BuildOptions() {
    const GrepOptions& options = settings_.options;
    nonText_ = new QCheckBox(QStringLiteral("Search &non-text files"), this);
    nonText_->setChecked(options.bSearchBinFiles);
    matchCase_ = new QCheckBox(QStringLiteral("Match &case"), this);
    matchCase_->setChecked(options.bMatchCase);
    wholeWords_ = new QCheckBox(QStringLiteral("&Whole words only"), this);
    wholeWords_->setChecked(options.bWordsOnly);
}

void FindInFilesDialog::accept() {
    std::string text = HistoryComboBehaviour::EditText(text_);
    // On an empty text the dialog stays open and no history or option changes.
    if (text.empty()) {
        port_.Ask(Question{"Quorvane", kEmptyTextMessage, QuestionIcon::Warning, {Answer::Ok}, Answer::Ok});
        text_->setFocus();
        return;
    }
    // The file types go through FileTypesFromInput before they enter the history and the request.
    std::string fileTypes = FileTypesFromInput(HistoryComboBehaviour::EditText(fileTypes_));
    settings_.FindHistory().Add(historyCapacity_, text);
    settings_.FileTypesHistory().Add(historyCapacity_, fileTypes);
    // The options are written into the shared settings, so the next dialog starts with them, and
    // are then turned into scan options for the request.
    GrepOptions& options = settings_.options;
    options.bSearchBinFiles = nonText_->isChecked();
    options.bMatchCase = matchCase_->isChecked();
    options.bWordsOnly = wholeWords_->isChecked();
    request_ = TextSearchRequest{std::move(text), std::move(fileTypes), options.ScanOptions()};
    // Closes the dialog only after request_ is filled, so Request() is ready once the dialog
    // returns.
    QDialog::accept();
}

}  // namespace quorvane
