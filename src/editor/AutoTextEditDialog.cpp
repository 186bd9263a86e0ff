/*
 * Builds the form for one block and checks it on OK. accept trims the name, caps the text, and
 * refuses an empty field with a warning that keeps the dialog open. It then stores the cleaned
 * block, which Block() returns. Until OK succeeds, Block() returns the block that was passed in.
 */
#include "editor/AutoTextEditDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quorvane {
namespace {

QLabel* BuddyLabel(QWidget* parent, const char* text, QWidget* buddy) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

AutoTextEditDialog::AutoTextEditDialog(QWidget* parent, int number, const AutoTextBlock& block)
    : QDialog(parent),
      name_(new QLineEdit(this)),
      text_(new QPlainTextEdit(this)),
      backTrack_(new QSpinBox(this)),
      block_(block) {
    setWindowTitle(QStringLiteral("Edit autoText block"));
    name_->setMaxLength(kAutoTextIdentifierLimit);
    // An empty slot proposes "AutoText n" instead of a blank name.
    name_->setText(QString::fromStdString(block.IsDefined() ? block.identifier : AutoTextProposedName(number)));
    text_->setPlainText(QString::fromStdString(block.text));
    text_->setTabChangesFocus(true);
    // The wide range lets almost any entry through; accept clamps the value against the final text
    // instead.
    backTrack_->setRange(-99999, 99999);
    backTrack_->setValue(block.backTrack);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuddyLabel(this, "&Name:", name_));
    layout->addWidget(name_);
    layout->addWidget(BuddyLabel(this, "&Text to be pasted (multiple lines allowed)", text_));
    layout->addWidget(text_);
    layout->addWidget(
        BuddyLabel(this, "&After insertion, backtrack the cursor by this many places (characters):", backTrack_));
    layout->addWidget(backTrack_);
    layout->addWidget(buttons);
}

void AutoTextEditDialog::accept() {
    const std::string name = AutoTextNameFromInput(name_->text().toStdString());
    // The check runs after trimming, so a name of only spaces is refused like an empty one.
    if (name.empty()) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("An identifier is required for this block"));
        name_->setFocus();
        return;
    }
    QString body = text_->toPlainText();
    // The limit counts QString UTF-16 units, not the code points that back-track uses.
    if (body.size() > kAutoTextTextLimit) body.truncate(kAutoTextTextLimit);
    const std::string text = body.toStdString();
    if (text.empty()) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("No body text was defined"));
        text_->setFocus();
        return;
    }
    // The clamp uses the truncated text: a back-track of 9 with text "abc" is stored as 3, and -2
    // is stored as 0.
    block_ = AutoTextBlock{name, text, ClampBackTrack(backTrack_->value(), text)};
    QDialog::accept();
}

}  // namespace quorvane
