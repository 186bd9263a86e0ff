/*
 * Builds the history picker: an explanation label, a history combo filled with up to historyItems
 * entries, and Ok and Cancel buttons. accept counts the characters of the edit text. Text that is
 * too long brings a warning through the UserPort, and the dialog stays open. Otherwise the text is
 * added to the history and kept as the answer before the dialog closes. PickFromHistory runs the
 * dialog modally on the stack and returns that answer.
 */
#include "ui/HistoryPickerDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/HistoryComboBehaviour.h"

namespace quorvane {
namespace {

// Counts UTF-8 characters by their lead bytes: "abc" gives 3, and "é" (bytes 0xC3 0xA9) gives 1.
std::size_t CharacterCountOf(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char byte : text)
        if ((byte & 0xC0) != 0x80) ++count;  // every byte but a continuation byte starts a character
    return count;
}

}  // namespace

HistoryPickerDialog::HistoryPickerDialog(const std::string& title, HistoryList& history, int historyItems,
                                         UserPort& port, QWidget* parent)
    : QDialog(parent), history_(history), historyItems_(historyItems), port_(port), combo_(new QComboBox(this)) {
    setWindowTitle(QString::fromStdString(title));
    auto* layout = new QVBoxLayout(this);
    auto* explanation =
        new QLabel(tr("Select an item from the history list. Editing before selection is also permissible."), this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);

    // Attach comes first because it makes the combo editable, which FillCombo's setEditText needs.
    HistoryComboBehaviour::Attach(combo_);
    combo_->setMinimumContentsLength(40);
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    HistoryComboBehaviour::FillCombo(combo_, history_, historyItems_);
    layout->addWidget(combo_);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("Ok"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &HistoryPickerDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &HistoryPickerDialog::reject);
    layout->addWidget(buttons);
    combo_->setFocus();
}

void HistoryPickerDialog::accept() {
    std::string text = HistoryComboBehaviour::EditText(combo_);
    // The limit is in characters, not bytes: 100 two-byte characters (200 bytes) pass.
    if (CharacterCountOf(text) > static_cast<std::size_t>(kMaxTextLength)) {
        Question tooLong;
        tooLong.title = "Quorvane";  // the framework titles its validation messages with the program name
        tooLong.text = "Please enter no more than " + std::to_string(kMaxTextLength) + " characters.";
        tooLong.icon = QuestionIcon::Warning;
        port_.Ask(tooLong);
        // The dialog stays open with the focus back on the combo, so the text can be shortened.
        combo_->setFocus();
        return;
    }
    history_.Add(historyItems_, text);
    chosen_ = std::move(text);
    QDialog::accept();
}

std::optional<std::string> HistoryPickerDialog::PickFromHistory(const std::string& title, HistoryList& history,
                                                               int historyItems, UserPort& port, QWidget* parent) {
    HistoryPickerDialog dialog(title, history, historyItems, port, parent);
    // Chosen is set only by a successful accept, so a cancelled dialog answers nullopt.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Chosen();
}

}  // namespace quorvane
