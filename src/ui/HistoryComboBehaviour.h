#pragma once
// The keyboard behaviour every history combo box shares, attached once when
// the combo box is made: Down opens the list (F4 does not), and Up/Down with
// text typed in the edit field step through the list entries containing that
// text (any letter case), without wrapping, leaving the found entry selected
// so that the same key continues the search. Also fills a combo box from a
// HistoryList and reads its text back as bytes.
#include <QObject>
#include <QString>
#include <optional>
#include <string>

#include "core/HistoryList.h"

class QComboBox;
class QKeyEvent;

namespace quorvane {

class HistoryComboBehaviour : public QObject {
    Q_OBJECT
public:
    // The item data role that holds an entry's own bytes.
    static constexpr int kBytesRole = Qt::UserRole + 1;

    // Makes combo editable and gives it the behaviour; owned by combo.
    static HistoryComboBehaviour* Attach(QComboBox* combo);

    // Appends up to count entries, head first, to the list; then the edit
    // field gets text, or the head entry when text is none or empty (with an
    // empty list and no text it keeps what it shows).
    static void FillCombo(QComboBox* combo, const HistoryList& history, int count,
                          const std::optional<std::string>& text = std::nullopt);

    // The edit text as bytes: an entry's own bytes when the text shows one
    // unchanged (so names that are not UTF-8 survive), else its UTF-8 form.
    static std::string EditText(const QComboBox* combo);

    const QString& SearchText() const { return searchText_; }
    int MatchIndex() const { return matchIndex_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit HistoryComboBehaviour(QComboBox* combo);
    bool HandleKey(QKeyEvent* key);
    void ResetSearch();

    QComboBox* combo_;
    QString searchText_;  // lower case
    int matchIndex_ = -1;
};

}  // namespace quorvane
