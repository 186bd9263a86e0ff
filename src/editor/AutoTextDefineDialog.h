#pragma once
// "Add or edit AutoText items": the ten slots as "%d. %s" lines; "&Edit..."
// or a double click edits the selected slot in the editing dialog, "&Done"
// closes. Changes go to the blocks at once.
#include <QDialog>
#include <functional>
#include <optional>

#include "editor/AutoTextBlocks.h"

class QListWidget;

namespace quorvane {

class UserPort;

class AutoTextDefineDialog : public QDialog {
    Q_OBJECT
public:
    // The editor of one block: answers the new block, or nothing on Cancel.
    using BlockEditor = std::function<std::optional<AutoTextBlock>(QWidget* parent, int number,
                                                                   const AutoTextBlock& block)>;

    AutoTextDefineDialog(QWidget* parent, AutoTextBlocks& blocks, UserPort& port);

    QListWidget* Slots() const { return slots_; }
    void SetBlockEditor(BlockEditor editor) { editor_ = std::move(editor); }
    // Edits the selected slot; beeps when none is selected.
    void EditSelected();

private:
    AutoTextBlocks& blocks_;
    UserPort& port_;
    QListWidget* slots_;
    BlockEditor editor_;
};

}  // namespace quorvane
