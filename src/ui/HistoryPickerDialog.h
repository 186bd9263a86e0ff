#pragma once
// Lets the user pick an entry of a history list, or edit one, in a drop-down
// combo box. On "Ok" the text (at most 128 characters) becomes the list's
// most recent entry and is the dialog's answer; "Cancel" changes nothing.
#include <QDialog>
#include <optional>
#include <string>

#include "core/HistoryList.h"
#include "core/UserPort.h"

class QComboBox;

namespace quorvane {

class HistoryPickerDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxTextLength = 128;  // characters

    // historyItems is nHistoryItems; the port shows the validation message.
    HistoryPickerDialog(const std::string& title, HistoryList& history, int historyItems, UserPort& port,
                        QWidget* parent = nullptr);

    // Shows the dialog modally: the chosen text, or nullopt when cancelled.
    static std::optional<std::string> PickFromHistory(const std::string& title, HistoryList& history,
                                                      int historyItems, UserPort& port, QWidget* parent = nullptr);

    QComboBox* Combo() const { return combo_; }
    const std::optional<std::string>& Chosen() const { return chosen_; }

    void accept() override;

private:
    HistoryList& history_;
    int historyItems_;
    UserPort& port_;
    QComboBox* combo_;
    std::optional<std::string> chosen_;
};

}  // namespace quorvane
