/*
 * Builds the program's one-field prompts on a QDialog. The constructor fits a digits-only
 * validator to the maximum, fills and selects the field, and lays it out; Ask runs the dialog
 * modally and returns the stored value. AskText builds the same layout on a plain QDialog for free
 * text. The range is checked only in accept, which keeps the dialog open with a warning for a bad
 * number, so value_ changes only on a valid OK.
 */
#include "editor/NumberPromptDialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace quorvane {

namespace {

// The layout all the program's one-field prompts share: the caption is the
// prompt, the field, then OK and Cancel.
void LayOutPrompt(QDialog& dialog, QLineEdit* field, const QString& caption) {
    dialog.setWindowTitle(caption);
    // The buttons and the layout are parented to the dialog, which owns and deletes them along
    // with the field.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(field);
    layout->addWidget(buttons);
}

// The count of characters of the number as text: 9999 gives 4, and a negative number counts its
// minus sign, so -10 gives 3.
int DigitsOf(int number) {
    return int(QString::number(number).size());
}

}  // namespace

NumberPromptDialog::NumberPromptDialog(QWidget* parent, const QString& caption, int value, int minimum,
                                         int maximum)
    : QDialog(parent), field_(new QLineEdit(this)), minimum_(minimum), maximum_(maximum), value_(value) {
    // The validator only limits how many digits can be typed: maximum 32 allows two digits, so 0
    // or 99 can still be entered and are refused later in accept. No minus sign can be typed at
    // all.
    const QString digits = QStringLiteral("[0-9]{0,%1}").arg(DigitsOf(maximum));
    field_->setValidator(new QRegularExpressionValidator(QRegularExpression(digits), field_));
    // The starting value is shown selected, so the first keystroke replaces it.
    field_->setText(QString::number(value));
    field_->selectAll();
    LayOutPrompt(*this, field_, caption);
}

std::optional<int> NumberPromptDialog::Ask(QWidget* parent, const QString& caption, int value, int minimum,
                                            int maximum) {
    NumberPromptDialog dialog(parent, caption, value, minimum, maximum);
    // Cancel, Esc or closing the window give nullopt and leave the caller's value unchanged.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Value();
}

std::optional<QString> NumberPromptDialog::AskText(QWidget* parent, const QString& caption, const QString& text) {
    QDialog dialog(parent);
    auto* field = new QLineEdit(text, &dialog);
    field->selectAll();
    LayOutPrompt(dialog, field, caption);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The field belongs to the local dialog and is read here, before the dialog is destroyed on
    // return.
    return field->text();
}

QString NumberPromptDialog::RangeMessage(int minimum, int maximum) {
    return QStringLiteral("Please enter an integer between %1 and %2.").arg(minimum).arg(maximum);
}

void NumberPromptDialog::accept() {
    bool ok = false;
    // An empty field fails toInt, so it is refused with the same range message as an out-of-range
    // number.
    const int value = field_->text().toInt(&ok);
    if (!ok || value < minimum_ || value > maximum_) {
        QMessageBox::warning(this, windowTitle(), RangeMessage(minimum_, maximum_));
        // Returning without QDialog::accept keeps the dialog open; the text is selected again so
        // that typing replaces it.
        field_->setFocus();
        field_->selectAll();
        return;
    }
    value_ = value;
    QDialog::accept();
}

}  // namespace quorvane
