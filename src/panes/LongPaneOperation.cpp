/*
 * Each listed pane gets one hold at construction and one release at destruction, while the wait
 * cursor shows.
 */
#include "panes/LongPaneOperation.h"

#include "panes/Pane.h"

namespace quorvane {

LongPaneOperation::LongPaneOperation(UserPort& port, std::initializer_list<Pane*> panes)
    : waitCursor_(port), panes_(panes) {
    for (Pane* pane : panes_) pane->HoldChangeReports();
}

LongPaneOperation::~LongPaneOperation() {
    for (Pane* pane : panes_) pane->ReleaseChangeReports();
}

}  // namespace quorvane
