#pragma once
// "Edit autoText block": name, text (several lines allowed) and back-track of
// one block. On OK the name loses its leading white space; an empty name or
// text is refused, and the back-track is brought within 0..text length.
#include <QDialog>

#include "editor/AutoTextBlocks.h"

class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace quorvane {

class AutoTextEditDialog : public QDialog {
    Q_OBJECT
public:
    AutoTextEditDialog(QWidget* parent, int number, const AutoTextBlock& block);

    AutoTextBlock Block() const { return block_; }
    QLineEdit* NameField() const { return name_; }
    QPlainTextEdit* TextField() const { return text_; }
    QSpinBox* BackTrackField() const { return backTrack_; }

    void accept() override;

private:
    QLineEdit* name_;
    QPlainTextEdit* text_;
    QSpinBox* backTrack_;
    AutoTextBlock block_;
};

}  // namespace quorvane
