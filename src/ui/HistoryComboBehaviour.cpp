/*
 * Gives an editable combo box the shared history keyboard behaviour through an event filter on
 * both the combo and its line edit. It also moves entries between a HistoryList and the combo. The
 * filter resets the search on every focus gain except the one after the drop-down list closes. It
 * hands key presses to HandleKey, which keeps the lower-cased search text and the index of the
 * last match from one press to the next. FillCombo stores each entry's own bytes under kBytesRole,
 * and EditText reads them back when the shown text matches an item.
 */
#include "ui/HistoryComboBehaviour.h"

#include <QAbstractItemView>
#include <QByteArray>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace quorvane {
namespace {

// Typed text longer than this is cut to this length before it becomes the search text.
constexpr int kLongestSearchText = 259;

}  // namespace

HistoryComboBehaviour::HistoryComboBehaviour(QComboBox* combo) : QObject(combo), combo_(combo) {}

HistoryComboBehaviour* HistoryComboBehaviour::Attach(QComboBox* combo) {
    combo->setEditable(true);
    // The list is the history itself: typed texts are not added by Return,
    // and no inline completion selects text behind the user's back.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    auto* behaviour = new HistoryComboBehaviour(combo);
    combo->installEventFilter(behaviour);
    // Keys of an editable combo reach its line edit first, so the filter watches both.
    if (combo->lineEdit()) combo->lineEdit()->installEventFilter(behaviour);
    return behaviour;
}

void HistoryComboBehaviour::FillCombo(QComboBox* combo, const HistoryList& history, int count,
                                      const std::optional<std::string>& text) {
    // Captured before adding items, because adding the first item to an empty combo may replace
    // the edit text.
    const QString before = combo->currentText();
    for (const std::string& entry : history.Head(count)) {
        const QByteArray bytes(entry.data(), static_cast<qsizetype>(entry.size()));
        // fromUtf8 replaces bytes that are not valid UTF-8, so the item text may differ from the
        // entry; the role keeps the exact bytes.
        combo->addItem(QString::fromUtf8(bytes));
        combo->setItemData(combo->count() - 1, bytes, kBytesRole);
    }
    const std::optional<std::string> editText = history.ComboEditText(text);
    if (editText)
        combo->setEditText(QString::fromUtf8(editText->data(), static_cast<qsizetype>(editText->size())));
    else
        combo->setEditText(before);  // adding the first item may have replaced it
}

std::string HistoryComboBehaviour::EditText(const QComboBox* combo) {
    const QString shown = combo->currentText();
    // The first item whose text equals the shown text and that has bytes wins; two entries
    // decoding to the same text give the first one's bytes.
    for (int index = 0; index < combo->count(); ++index) {
        if (combo->itemText(index) != shown) continue;
        const QVariant bytes = combo->itemData(index, kBytesRole);
        if (bytes.isValid()) return bytes.toByteArray().toStdString();
    }
    return shown.toUtf8().toStdString();
}

void HistoryComboBehaviour::ResetSearch() {
    searchText_.clear();
    matchIndex_ = -1;
}

bool HistoryComboBehaviour::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Closing the drop-down list gives the focus back; that is no new visit.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) ResetSearch();
    } else if (event->type() == QEvent::KeyPress && (watched == combo_ || watched == combo_->lineEdit())) {
        if (HandleKey(static_cast<QKeyEvent*>(event))) return true;
    }
    return QObject::eventFilter(watched, event);
}

bool HistoryComboBehaviour::HandleKey(QKeyEvent* key) {
    // Only Control, Shift and Alt make a key non-plain.
    const bool plain = (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == 0;
    if (key->key() == Qt::Key_F4 && plain) return true;  // the list opens with Down instead
    if ((key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) || !plain) return false;
    // While the list is open, it handles the arrows itself.
    if (combo_->view() && combo_->view()->isVisible()) return false;

    QLineEdit* edit = combo_->lineEdit();
    // While the last match is still selected, the text is not read again, so the same key
    // continues from the match index; text that differs, ignoring case, restarts from -1.
    if (edit && !edit->hasSelectedText()) {
        const QString typed = edit->text().left(kLongestSearchText);
        if (typed.compare(searchText_, Qt::CaseInsensitive) != 0) {
            searchText_ = typed.toLower();
            matchIndex_ = -1;
        }
    }
    // With no search text, Down opens the list and Up passes on.
    if (searchText_.isEmpty()) {
        if (key->key() == Qt::Key_Down) {
            combo_->showPopup();
            return true;
        }
        return false;
    }

    const int step = key->key() == Qt::Key_Up ? -1 : 1;
    // Starting from -1, Down tries index 0 first, while Up starts at -2 and finds nothing; at
    // either end the key is eaten and the text stays.
    for (int index = matchIndex_ + step; index >= 0 && index < combo_->count(); index += step) {
        if (!combo_->itemText(index).toLower().contains(searchText_)) continue;
        combo_->setEditText(combo_->itemText(index));
        if (edit) edit->selectAll();
        matchIndex_ = index;
        break;
    }
    return true;
}

}  // namespace quorvane
