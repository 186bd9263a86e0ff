#include "editor/NumberPromptDialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace quorvane {

NumberPromptDialog::NumberPromptDialog(QWidget* parent, const QString& caption, int value, int minimum,
                                         int maximum)
    : QDialog(parent), field_(new QLineEdit(this)), minimum_(minimum), maximum_(maximum), value_(value) {
    setWindowTitle(caption);
    field_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), field_));
    field_->setText(QString::number(value));
    field_->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(field_);
    layout->addWidget(buttons);
}

std::optional<int> NumberPromptDialog::Ask(QWidget* parent, const QString& caption, int value, int minimum,
                                            int maximum) {
    NumberPromptDialog dialog(parent, caption, value, minimum, maximum);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Value();
}

QString NumberPromptDialog::RangeMessage(int minimum, int maximum) {
    return QStringLiteral("Please enter an integer between %1 and %2.").arg(minimum).arg(maximum);
}

void NumberPromptDialog::accept() {
    bool ok = false;
    const int value = field_->text().toInt(&ok);
    if (!ok || value < minimum_ || value > maximum_) {
        QMessageBox::warning(this, windowTitle(), RangeMessage(minimum_, maximum_));
        field_->setFocus();
        field_->selectAll();
        return;
    }
    value_ = value;
    QDialog::accept();
}

}  // namespace quorvane
