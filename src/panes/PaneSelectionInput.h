#pragma once
// The selection keys of a pane's item views and the sticky rules for what the
// views do to the selection. Space toggles the focused entry, Insert toggles
// it and moves the focus on, Shift+letter is the type-ahead jump. Every change
// the views make to the selection goes to the pane's PaneSelection for review
// with the keyboard and mouse state of the latest input event the views got
// (for a change they make, the event that made it); when sticky mode refuses
// one, the pane posts itself a restore of the remembered selection (one at a
// time) that runs once the views have finished with the event.
#include <QObject>
#include <initializer_list>
#include <string>

#include "panes/PaneSelection.h"

class QAbstractItemView;
class QItemSelection;
class QKeyEvent;

namespace quorvane {

class PaneView;

class PaneSelectionInput : public QObject {
    Q_OBJECT
public:
    // Watches views (which share the pane's selection model); owned by paneView.
    static PaneSelectionInput* Install(PaneView& paneView, std::initializer_list<QAbstractItemView*> views);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PaneSelectionInput(PaneView& paneView);
    bool HandleKey(const QKeyEvent& key);
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void Restore();

    PaneView& paneView_;
    SelectionInput input_;
    bool restorePending_ = false;
    std::string focusAfterRestore_;
};

}  // namespace quorvane
