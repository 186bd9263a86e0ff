#pragma once
// The small number prompt of Goto line, Tab width and the split size: its
// caption is the prompt, one digits-only field, OK and Cancel. A value outside
// the allowed range is refused with the standard range message and the dialog
// stays. AskText shows the same layout for a line of text (the merge target).
#include <QDialog>
#include <optional>

class QLineEdit;

namespace quorvane {

class NumberPromptDialog : public QDialog {
    Q_OBJECT
public:
    NumberPromptDialog(QWidget* parent, const QString& caption, int value, int minimum, int maximum);

    // Runs the dialog; the accepted value, or nullopt on Cancel.
    static std::optional<int> Ask(QWidget* parent, const QString& caption, int value, int minimum, int maximum);
    // The text entered, or nullopt on Cancel.
    static std::optional<QString> AskText(QWidget* parent, const QString& caption, const QString& text);

    int Value() const { return value_; }
    QLineEdit* Field() const { return field_; }
    static QString RangeMessage(int minimum, int maximum);

    void accept() override;

private:
    QLineEdit* field_;
    int minimum_;
    int maximum_;
    int value_;
};

}  // namespace quorvane
