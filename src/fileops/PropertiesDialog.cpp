/*
 * Builds a read-only form dialog from an ItemProperties. Each row is a selectable label whose
 * object name is its row label, which lets RowText find it again with findChild. SizeText combines
 * the unit size, the exact grouped byte count, optional file and folder counts, and a note when
 * reading was incomplete. A zero time is shown as "<n/a>".
 */
#include "fileops/PropertiesDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "panes/DisplayTexts.h"
#include "ui/QStringBytes.h"

namespace quorvane {
namespace {

// A zero FileTime means the time is not available.
QString TimeText(FileTime time) { return time ? QStringFromBytes(DateColumnText(time)) : QStringLiteral("<n/a>"); }

}  // namespace

QString PropertiesDialog::SizeText(const ItemProperties& properties) {
    QString text = QStringFromBytes(FormatUnitSize(properties.size)) + QStringLiteral(" (") +
                   QStringFromBytes(FormatGroupedDigits(properties.size)) + QStringLiteral(" bytes)");
    // The counts are added only when at least one is non-zero, so files=3 and folders=0 adds ", 3
    // files, 0 folders" and a plain file gets no count at all.
    if (properties.files || properties.folders)
        text += QStringLiteral(", %1 files, %2 folders").arg(properties.files).arg(properties.folders);
    // sizeComplete false means that some parts could not be read, so the size shown may be low.
    if (!properties.sizeComplete) text += QStringLiteral(", some parts could not be read");
    return text;
}

PropertiesDialog::PropertiesDialog(const ItemProperties& properties, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringFromBytes(properties.name) + QStringLiteral(" Properties"));
    auto* form = new QFormLayout;
    auto row = [&](const QString& label, const QString& text) {
        auto* value = new QLabel(text);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The object name is the bare label without its colon, which is the key RowText expects.
        value->setObjectName(label);
        form->addRow(label + QLatin1Char(':'), value);
    };
    row(QStringLiteral("Name"), QStringFromBytes(properties.name));
    row(QStringLiteral("Type"), QStringFromBytes(properties.type));
    row(QStringLiteral("Location"), QStringFromBytes(properties.location));
    row(QStringLiteral("Size"), SizeText(properties));
    // The times array is indexed 0 Modified, 1 Created and 2 Accessed.
    row(QStringLiteral("Modified"), TimeText(properties.times[0]));
    row(QStringLiteral("Created"), TimeText(properties.times[1]));
    row(QStringLiteral("Accessed"), TimeText(properties.times[2]));
    row(QStringLiteral("Permissions"), QStringFromBytes(properties.permissions));
    row(QStringLiteral("Owner"), QStringFromBytes(properties.owner));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // The only button is Close; its rejected signal closes the dialog through reject().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QString PropertiesDialog::RowText(const QString& label) const {
    // An unknown label yields an empty QString.
    auto* value = findChild<QLabel*>(label);
    return value ? value->text() : QString();
}

}  // namespace quorvane
