#include "frame/AddressBar.h"

#include <QLabel>
#include <QLineEdit>

namespace quorvane {

AddressBar::AddressBar(QWidget* parent) : QToolBar(QStringLiteral("Address"), parent), edit_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("AddressBar"));
    setMovable(false);
    addWidget(new QLabel(QStringLiteral(" Address "), this));
    edit_->setClearButtonEnabled(true);
    addWidget(edit_);
    connect(edit_, &QLineEdit::returnPressed, this, [this] {
        if (onEntered_) onEntered_(Text());
    });
}

void AddressBar::SetText(const std::string& text) {
    edit_->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

std::string AddressBar::Text() const { return edit_->text().toStdString(); }

void AddressBar::FocusEdit() {
    edit_->setFocus(Qt::ShortcutFocusReason);
    edit_->selectAll();
}

}  // namespace quorvane
