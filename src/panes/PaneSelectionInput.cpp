/*
 * Watches a pane's item views for key, mouse and focus events to keep a record of the held mouse
 * buttons and Ctrl/Shift state. It handles Space, Insert and Shift+letter itself, and passes every
 * selection-model change to PaneSelection::Review together with that record. When a review refuses
 * a change, a queued Restore puts the remembered selection back after the views have finished with
 * the event. restorePending_ folds repeated refusals into one queued restore, and
 * focusAfterRestore_ keeps the newest refused entry's name so that entry can be focused
 * afterwards.
 */
#include "panes/PaneSelectionInput.h"

#include <QAbstractItemView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMouseEvent>

#include "panes/PaneListModel.h"
#include "panes/PaneView.h"

namespace quorvane {
namespace {

// Expands each range into one change per row, top to bottom inclusive; a range over rows 3 to 5
// adds three entries.
void AddChanges(const QItemSelection& ranges, bool selected, std::vector<SelectionChange>& changes) {
    for (const QItemSelectionRange& range : ranges)
        for (int row = range.top(); row <= range.bottom(); ++row) changes.push_back({row, selected});
}

// Any held button, not only the left one, counts as the mouse being down.
SelectionInput InputOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    return SelectionInput{buttons != Qt::NoButton, (modifiers & Qt::ControlModifier) != 0, (modifiers & Qt::ShiftModifier) != 0};
}

}  // namespace

PaneSelectionInput* PaneSelectionInput::Install(PaneView& paneView, std::initializer_list<QAbstractItemView*> views) {
    auto* input = new PaneSelectionInput(paneView);
    for (QAbstractItemView* view : views) {
        view->installEventFilter(input);
        view->viewport()->installEventFilter(input);  // the mouse
    }
    paneView.Logic().Selection().SetListObserver(&paneView.Model());
    connect(paneView.Model().SelectionModel(), &QItemSelectionModel::selectionChanged, input,
            &PaneSelectionInput::OnSelectionChanged);
    return input;
}

PaneSelectionInput::PaneSelectionInput(PaneView& paneView) : QObject(&paneView), paneView_(paneView) {}

bool PaneSelectionInput::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            // Key events carry no button state, so the earlier mouse-down flag is kept by passing
            // LeftButton when it was set.
            input_ = InputOf(input_.mouseButtonDown ? Qt::LeftButton : Qt::NoButton, static_cast<QKeyEvent*>(event)->modifiers());
            if (HandleKey(*static_cast<QKeyEvent*>(event))) return true;
            break;
        case QEvent::KeyRelease:
            input_ = InputOf(input_.mouseButtonDown ? Qt::LeftButton : Qt::NoButton, static_cast<QKeyEvent*>(event)->modifiers());
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            input_ = InputOf(mouse->buttons(), mouse->modifiers());
            break;
        }
        // Forgetting everything on focus loss keeps a button or modifier that was released in
        // another window from staying recorded.
        case QEvent::FocusOut:
            input_ = SelectionInput{};
            break;
        default:
            break;
    }
    // Keys handled above have already returned true; every other event goes on to the view.
    return QObject::eventFilter(watched, event);
}

bool PaneSelectionInput::HandleKey(const QKeyEvent& key) {
    PaneSelection& selection = paneView_.Logic().Selection();
    // The keypad flag is dropped so that Insert on the number pad counts as a plain Insert.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier && (key.key() == Qt::Key_Space || key.key() == Qt::Key_Insert)) {
        selection.ToggleFocused(key.key() == Qt::Key_Insert);
        return true;
    }
    if (modifiers == Qt::ShiftModifier && key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) {
        // Qt::Key_A to Qt::Key_Z are consecutive, so the offset gives the uppercase letter;
        // Shift+C yields 'C'.
        selection.TypeAheadJump(static_cast<char>('A' + (key.key() - Qt::Key_A)), TypeAheadBuffer::Clock::now());
        return true;
    }
    return false;
}

void PaneSelectionInput::OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    std::vector<SelectionChange> changes;
    // Deselections are listed before selections in the change list Review receives.
    AddChanges(deselected, false, changes);
    AddChanges(selected, true, changes);
    StickyReview review = paneView_.Logic().Selection().Review(changes, input_);
    if (!review.restoreDue) return;
    // A later refusal's name replaces the one already waiting.
    if (!review.focusName.empty()) focusAfterRestore_ = review.focusName;
    if (restorePending_) return;
    restorePending_ = true;
    // Queued, so the restore runs only after the view has finished applying the current event.
    QMetaObject::invokeMethod(this, &PaneSelectionInput::Restore, Qt::QueuedConnection);
}

void PaneSelectionInput::Restore() {
    // Cleared before restoring, so a refusal reviewed during the restore can queue another one.
    restorePending_ = false;
    Pane& pane = paneView_.Logic();
    pane.Selection().RestoreRememberedSelection();
    if (!focusAfterRestore_.empty()) pane.FocusItemByName(focusAfterRestore_, false);
    focusAfterRestore_.clear();
}

}  // namespace quorvane
