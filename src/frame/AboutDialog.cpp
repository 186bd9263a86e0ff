/*
 * Builds the About dialog: the window icon beside a bold heading and a selectable build line, a
 * form of three read-only address fields, and a single OK button that accepts. The heading and
 * build labels are kept in members so callers can reach them through Heading and BuildText.
 */
#include "frame/AboutDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "frame/HelpFiles.h"

namespace quorvane {
namespace {

QLineEdit* AddressField(const char* address) {
    auto* field = new QLineEdit(QString::fromUtf8(address));
    // Read-only keeps the address selectable for copying but not editable; the minimum width keeps
    // a long address readable.
    field->setReadOnly(true);
    field->setMinimumWidth(260);
    return field;
}

}  // namespace

AboutDialog::AboutDialog(const QString& version, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Quorvane"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel;
    // The application's window icon drawn at 48 by 48 and aligned to the top of the row.
    icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    heading_ = new QLabel(QStringLiteral("Quorvane, the two-pane file manager"));
    QFont bold = heading_->font();
    bold.setWeight(QFont::Bold);  // 700
    heading_->setFont(bold);
    texts->addWidget(heading_);
    // The build line is ProductBuildText of the version, and it can be selected with the mouse for
    // copying.
    build_ = new QLabel(QString::fromStdString(ProductBuildText(version.toStdString())));
    build_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(build_);
    // A stretch factor of 1 gives the texts all the spare width beside the icon.
    top->addLayout(texts, 1);
    layout->addLayout(top);

    auto* addresses = new QFormLayout;
    addresses->addRow(QStringLiteral("Contact:"), AddressField(kContactAddress));
    addresses->addRow(QStringLiteral("Web site:"), AddressField(kWebsiteAddress));
    addresses->addRow(QStringLiteral("Forum:"), AddressField(kForumAddress));
    layout->addLayout(addresses);

    // Only accepted is connected, since the box has no Cancel button; it is parented to the
    // dialog, so Qt deletes it with the dialog.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

}  // namespace quorvane
