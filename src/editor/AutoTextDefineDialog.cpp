/*
 * Lists the ten slots of the shared blocks and edits one slot at a time through a replaceable
 * editor function, which defaults to the modal AutoTextEditDialog. An accepted edit is stored in
 * the blocks at once. Cancel in the editing dialog leaves the slot untouched, and Done only closes
 * this dialog.
 */
#include "editor/AutoTextDefineDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/AutoTextEditDialog.h"
#include "core/UserPort.h"

namespace quorvane {
namespace {

std::optional<AutoTextBlock> EditInDialog(QWidget* parent, int number, const AutoTextBlock& block) {
    AutoTextEditDialog dialog(parent, number, block);
    // Any result other than Accepted, such as Cancel, Esc or closing the window, means no change.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Block();
}

}  // namespace

AutoTextDefineDialog::AutoTextDefineDialog(QWidget* parent, AutoTextBlocks& blocks, UserPort& port)
    : QDialog(parent), blocks_(blocks), port_(port), slots_(new QListWidget(this)), editor_(EditInDialog) {
    setWindowTitle(QStringLiteral("Add or edit AutoText items"));
    for (int number = 0; number < kAutoTextBlockCount; ++number)
        slots_->addItem(QString::fromStdString(AutoTextSlotLine(number, blocks_.Block(number))));
    slots_->setCurrentRow(0);
    auto* label = new QLabel(QStringLiteral("&Available slots:"), this);
    label->setBuddy(slots_);
    auto* edit = new QPushButton(QStringLiteral("&Edit..."), this);
    auto* done = new QPushButton(QStringLiteral("&Done"), this);
    done->setDefault(true);
    connect(edit, &QPushButton::clicked, this, &AutoTextDefineDialog::EditSelected);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    connect(slots_, &QListWidget::itemDoubleClicked, this, &AutoTextDefineDialog::EditSelected);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(edit);
    buttons->addStretch();
    buttons->addWidget(done);
    auto* row = new QHBoxLayout;
    row->addWidget(slots_);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row);
}

void AutoTextDefineDialog::EditSelected() {
    const int number = slots_->currentRow();
    // A current row with no selected item, for example after the selection was cleared, counts as
    // no choice and gets a beep.
    if (number < 0 || !slots_->currentItem() || !slots_->currentItem()->isSelected()) {
        port_.Beep();
        return;
    }
    const AutoTextBlock before = blocks_.Block(number);
    const std::optional<AutoTextBlock> edited = editor_(this, number, before);
    if (!edited) return;
    blocks_.SetBlock(number, *edited);
    // Only the identifier shows in the list, so the line is rewritten only when the name changed;
    // a change to the text or back-track alone needs no update.
    if (edited->identifier != before.identifier)
        slots_->item(number)->setText(QString::fromStdString(AutoTextSlotLine(number, *edited)));
}

}  // namespace quorvane
