#include "panes/PaneNameDelegate.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace quorvane {
namespace {

// Keeps every key for itself while renaming, so that no accelerator fires.
class RenameLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        return QLineEdit::event(event);
    }
    // The delegate ends the edit on these; they must not reach the list, where Return opens the item.
    void keyPressEvent(QKeyEvent* event) override {
        QLineEdit::keyPressEvent(event);
        int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) event->accept();
    }
};

}  // namespace

PaneNameDelegate::PaneNameDelegate(EndHandler onEnd, QObject* parent)
    : PaneItemLook(parent), onEnd_(std::move(onEnd)) {
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget* editor) { OnCloseEditor(editor); });
}

QWidget* PaneNameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    committed_.reset();
    row_ = index.row();
    auto* editor = new RenameLineEdit(parent);
    editor->setFrame(true);
    // An editor that goes without a close (the list was reset under it) ends the edit as cancelled.
    auto* self = const_cast<PaneNameDelegate*>(this);
    editor_ = editor;
    connect(editor, &QObject::destroyed, self, [self, editor] {
        if (self->editor_ == editor) self->OnCloseEditor(nullptr);
    });
    return editor;
}

void PaneNameDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = static_cast<QLineEdit*>(editor);
    QString text = index.data(Qt::DisplayRole).toString();
    line->setText(text);
    qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    // The view selects the whole text once the editor shows; the name without its extension is meant.
    QTimer::singleShot(0, line, [line, dot] { line->setSelection(0, dot > 0 ? dot : line->text().size()); });
}

void PaneNameDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    int wanted = editor->fontMetrics().horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 32;
    if (editor->width() < wanted) editor->resize(wanted, editor->height());
}

void PaneNameDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    committed_ = static_cast<QLineEdit*>(editor)->text();
    row_ = index.row();
}

void PaneNameDelegate::OnCloseEditor(QWidget*) {
    std::optional<QString> text = std::move(committed_);
    committed_.reset();
    int row = row_;
    row_ = -1;
    editor_ = nullptr;
    if (row >= 0 && onEnd_) onEnd_(row, text);
}

}  // namespace quorvane
