#pragma once
// The editor of an entry's name for renaming in place. It takes every key
// while open (the main window's accelerators wait), starts with the name
// shown and the part before the extension selected, and hands the typed
// text to the pane instead of writing it into the model. The end of an edit
// (committed or cancelled) is reported once.
#include "panes/PaneItemLook.h"
#include <functional>
#include <optional>

namespace quorvane {

class PaneNameDelegate : public PaneItemLook {
    Q_OBJECT
public:
    // text: the committed text, nullopt for a cancelled edit.
    using EndHandler = std::function<void(int row, const std::optional<QString>& text)>;

    explicit PaneNameDelegate(EndHandler onEnd, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // At least as wide as the name, also where the list's columns are narrower.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // An editor is open.
    bool Editing() const { return editor_ != nullptr; }

private:
    void OnCloseEditor(QWidget* editor);

    EndHandler onEnd_;
    mutable std::optional<QString> committed_;
    mutable int row_ = -1;
    mutable QWidget* editor_ = nullptr;  // the open editor
};

}  // namespace quorvane
