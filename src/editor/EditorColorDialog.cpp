/*
 * Builds the colour scheme dialog from two ColorChoiceComboBox lists, a check box and a preview
 * label, all owned by the dialog. Changing either list repaints the preview in the shown colours.
 * accept checks the pair with ColorPairAcceptable and only then stores it in scheme_, which Scheme
 * returns.
 */
#include "editor/EditorColorDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include "editor/ColorChoiceComboBox.h"
#include "editor/EditorColorChoices.h"

namespace quorvane {

// scheme_ starts as the given scheme, so Scheme returns it unchanged when the dialog is cancelled.
EditorColorDialog::EditorColorDialog(QWidget* parent, const ColorScheme& scheme, const QColor& systemText,
                                       const QColor& systemBackground, const QFont& editorFont)
    : QDialog(parent),
      foreground_(new ColorChoiceComboBox(this, systemText)),
      background_(new ColorChoiceComboBox(this, systemBackground)),
      overrideBox_(new QCheckBox(QStringLiteral("&Apply the same colors for Read Only mode"), this)),
      preview_(new QLabel(QStringLiteral("Sample 123"), this)),
      scheme_(scheme) {
    setWindowTitle(QStringLiteral("Editor color scheme"));
    // A stored colour that is not in the list shows as Auto.
    foreground_->ChooseColor(scheme.foreground);
    background_->ChooseColor(scheme.background);
    overrideBox_->setChecked(scheme.overrideReadOnly);
    preview_->setFont(editorFont);
    preview_->setAlignment(Qt::AlignCenter);
    // Without auto-fill the label would not paint the Window colour that UpdatePreview sets.
    preview_->setAutoFillBackground(true);
    preview_->setFrameShape(QFrame::StyledPanel);
    preview_->setMinimumHeight(48);

    auto* form = new QFormLayout;
    auto* foregroundLabel = new QLabel(QStringLiteral("&Foreground"), this);
    // The buddies let the labels' & mnemonics move focus to the lists.
    foregroundLabel->setBuddy(foreground_);
    auto* backgroundLabel = new QLabel(QStringLiteral("&Background"), this);
    backgroundLabel->setBuddy(background_);
    form->addRow(foregroundLabel, foreground_);
    form->addRow(backgroundLabel, background_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(overrideBox_);
    layout->addWidget(preview_);
    layout->addWidget(buttons);

    connect(foreground_, &QComboBox::currentIndexChanged, this, &EditorColorDialog::UpdatePreview);
    connect(background_, &QComboBox::currentIndexChanged, this, &EditorColorDialog::UpdatePreview);
    // This first call shows the starting colours before any index changes.
    UpdatePreview();
}

void EditorColorDialog::UpdatePreview() {
    QPalette palette = preview_->palette();
    palette.setColor(QPalette::WindowText, foreground_->ShownColor());
    palette.setColor(QPalette::Window, background_->ShownColor());
    preview_->setPalette(palette);
    preview_->update();
}

void EditorColorDialog::accept() {
    const int foreground = foreground_->ChosenColor();
    const int background = background_->ChosenColor();
    // A refused pair keeps the dialog open, moves focus to the foreground list and leaves scheme_
    // unchanged.
    if (!ColorPairAcceptable(foreground, background)) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("The two colors should not be the same"));
        foreground_->setFocus();
        return;
    }
    scheme_ = ColorScheme{foreground, background, overrideBox_->isChecked()};
    QDialog::accept();
}

}  // namespace quorvane
