/*
 * Builds the "Find Text" dialog and commits its input when Find Next is pressed. The constructor
 * fills the editable combo from the shared find history and sets the four option boxes from the
 * editor settings. accept refuses an empty text with a warning. Otherwise it stores the text, adds
 * it to the history and writes the boxes back to the settings before closing. History and settings
 * are written only on an accepted close, so Cancel leaves both untouched.
 */
#include "editor/FindDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/EditorSettings.h"
#include "ui/HistoryComboBehaviour.h"
#include "core/HistoryList.h"
#include "core/UserPort.h"

namespace quorvane {

FindDialog::FindDialog(const std::string& initialText, HistoryList& history, int historyCapacity,
                         EditorSettings& settings, UserPort& port, QWidget* parent)
    : QDialog(parent), history_(history), historyCapacity_(historyCapacity), settings_(settings), port_(port) {
    setWindowTitle(QStringLiteral("Find Text"));
    findCombo_ = new QComboBox(this);
    HistoryComboBehaviour::Attach(findCombo_);
    findCombo_->lineEdit()->setMaxLength(kMaxSearchTextLength);
    // An empty initial text is passed as nullopt rather than as an empty string, so no blank entry
    // is offered.
    HistoryComboBehaviour::FillCombo(findCombo_, history_, historyCapacity_,
                                     initialText.empty() ? std::nullopt : std::optional<std::string>(initialText));
    matchCase_ = new QCheckBox(QStringLiteral("Match &case"), this);
    wholeWords_ = new QCheckBox(QStringLiteral("&Whole words only"), this);
    backwards_ = new QCheckBox(QStringLiteral("Search &backwards"), this);
    cyclic_ = new QCheckBox(QStringLiteral("Cyclic &search"), this);
    matchCase_->setChecked(settings_.matchCase);
    wholeWords_->setChecked(settings_.wholeWords);
    backwards_->setChecked(settings_.bSearchBackwards);
    cyclic_->setChecked(settings_.bCyclicSearch);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* findNext = buttons->addButton(QStringLiteral("Find Next"), QDialogButtonBox::AcceptRole);
    // Being the default button, Find Next is what Enter in the combo triggers.
    findNext->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    // The accepted signal reaches the overridden accept, which may keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &FindDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FindDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Find what"), findCombo_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (QCheckBox* box : {matchCase_, wholeWords_, backwards_, cyclic_}) layout->addWidget(box);
    layout->addWidget(buttons);
}

void FindDialog::accept() {
    std::string text = HistoryComboBehaviour::EditText(findCombo_);
    // On an empty text nothing is stored, the dialog stays open, and focus returns to the combo
    // for another try.
    if (text.empty()) {
        port_.Ask(Question{windowTitle().toStdString(), kEmptySearchText, QuestionIcon::Warning, {Answer::Ok}, Answer::Ok});
        findCombo_->setFocus();
        return;
    }
    findText_ = text;
    history_.Add(historyCapacity_, text);
    settings_.matchCase = matchCase_->isChecked();
    settings_.wholeWords = wholeWords_->isChecked();
    settings_.bSearchBackwards = backwards_->isChecked();
    settings_.bCyclicSearch = cyclic_->isChecked();
    // The base accept runs last, so a caller seeing Accepted can rely on FindText and the settings
    // already being set.
    QDialog::accept();
}

}  // namespace quorvane
