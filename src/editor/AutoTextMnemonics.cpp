/*
 * Shows the blocks in a tool window over the editor window and hands a chosen block number to the
 * choose callback. Refill rebuilds the list from the shared blocks, and the owner calls it after
 * the blocks change. The window's geometry is read from settings when the window is built, and
 * written back on destruction only when saveRect answers true. The event filter catches Enter in
 * the list and treats it like a double click.
 */
#include "editor/AutoTextMnemonics.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

#include "core/SettingEncodings.h"
#include "core/UserPort.h"

namespace quorvane {

AutoTextMnemonics::AutoTextMnemonics(QWidget* editorWindow, const AutoTextBlocks& blocks, UserPort& port,
                                       SettingsStore& store, std::function<bool()> saveRect, ChooseBlock choose)
    : QWidget(editorWindow, Qt::Tool),
      blocks_(blocks),
      port_(port),
      store_(store),
      saveRect_(std::move(saveRect)),
      choose_(std::move(choose)),
      list_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Autotext <Ctrl+xx>"));
    // The system menu colours.
    const QPalette menuPalette = QApplication::palette("QMenu");
    QPalette palette = list_->palette();
    palette.setColor(QPalette::Base, menuPalette.color(QPalette::Window));
    palette.setColor(QPalette::Text, menuPalette.color(QPalette::WindowText));
    list_->setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    list_->installEventFilter(this);
    connect(list_, &QListWidget::itemDoubleClicked, this, &AutoTextMnemonics::ChooseSelected);
    Refill();
    resize(180, 200);
    RestoreRect();
}

AutoTextMnemonics::~AutoTextMnemonics() {
    // When the callback is missing or answers false, the stored rectangle is left as it was.
    if (!saveRect_ || !saveRect_()) return;
    const QRect rect = geometry();
    WriteWindowRect(store_, kAutoTextMemoSection,
                    WindowRect{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
}

void AutoTextMnemonics::RestoreRect() {
    const WindowRect rect = ReadWindowRect(store_, kAutoTextMemoSection);
    // With no stored entry, or with the use-default marker, the window keeps the 180 by 200 size
    // set in the constructor.
    if (!rect.WasStored() || rect.left == WindowRect::kUseDefault) return;
    if (std::optional<WindowGeometry> stored = WindowGeometryOf(rect.left, rect.top, rect.right, rect.bottom, 40, 40))
        setGeometry(stored->x, stored->y, stored->width, stored->height);
}

void AutoTextMnemonics::Refill() {
    // The current row is kept across the refill, so the selection does not jump back to the top
    // after the blocks change.
    const int row = list_->currentRow();
    list_->clear();
    for (int number = 0; number < kAutoTextBlockCount; ++number)
        list_->addItem(QString::fromStdString(AutoTextMnemonicLine(number, blocks_.Block(number))));
    if (row >= 0) list_->setCurrentRow(row);
}

void AutoTextMnemonics::ChooseSelected() {
    const QListWidgetItem* item = list_->currentItem();
    if (!item || !item->isSelected()) {
        port_.Beep();
        return;
    }
    const int number = list_->currentRow();
    QWidget* editor = parentWidget();
    if (editor) {
        editor->activateWindow();
        editor->raise();
    }
    // Posted, so that the block goes in after the focus is back in the editor.
    QMetaObject::invokeMethod(this, [this, number] { choose_(number); }, Qt::QueuedConnection);
}

bool AutoTextMnemonics::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ChooseSelected();
            // Returning true consumes Enter, so the list itself never receives it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quorvane
