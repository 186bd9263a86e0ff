/*
 * Each pane's change of current entry is routed into Follow, which acts only while on_ is set and
 * only for the active pane. Follow searches the other pane's list for an entry of the same name
 * and focuses it. When both panes show Details side by side, AlignRows then moves the other view's
 * scroll bar by the pixel gap between the two rows.
 */
#include "search/SyncScrolling.h"

#include <QAbstractItemView>
#include <QScrollBar>

#include "panes/PaneListModel.h"
#include "panes/PaneView.h"

namespace quorvane {

SyncScrolling::SyncScrolling(PaneView& first, PaneView& second, std::function<PaneView&()> activePane,
                             std::function<bool()> sideBySide)
    : activePane_(std::move(activePane)), sideBySide_(std::move(sideBySide)) {
    // The pane is the connection's context object, so each connection ends with its pane.
    for (PaneView* pane : {&first, &second}) {
        // After the view's own reaction to the new current entry (it scrolls to it).
        QObject::connect(pane->Model().SelectionModel(), &QItemSelectionModel::currentChanged, pane,
                         [this, pane](const QModelIndex& current) {
                             // A cleared current index is invalid and is ignored.
                             if (current.isValid()) Follow(*pane, current.row());
                         });
    }
}

void SyncScrolling::Follow(PaneView& source, int row) {
    PaneView* follower = source.OtherPane();
    // If focusing the follower raises its own currentChanged, this active-pane check stops that
    // change from leading back.
    if (!on_ || follower == nullptr || &activePane_() != &source) return;
    const PaneList& list = source.Logic().List();
    if (row >= list.Count()) return;
    PaneList& followerList = follower->Logic().List();
    const std::string& name = list.At(row)->name;
    int namesakeRow = -1;
    // A linear scan with exact name comparison: the first namesake wins.
    for (int candidate = 0; candidate < followerList.Count() && namesakeRow < 0; ++candidate)
        if (followerList.At(candidate)->name == name) namesakeRow = candidate;
    // With no namesake, the other pane's focus and scroll are left as they were.
    if (namesakeRow < 0) return;
    RedrawLock lock(followerList);
    followerList.SetFocused(namesakeRow);
    const bool details =
        source.CurrentViewStyle() == ViewStyle::Details && follower->CurrentViewStyle() == ViewStyle::Details;
    if (details && sideBySide_()) AlignRows(source, row, *follower, namesakeRow);
}

void SyncScrolling::AlignRows(PaneView& source, int sourceRow, PaneView& follower, int followerRow) {
    QAbstractItemView* sourceView = source.CurrentView();
    QAbstractItemView* followerView = follower.CurrentView();
    const QModelIndex sourceIndex = source.Model().index(sourceRow, 0);
    const QModelIndex followerIndex = follower.Model().index(followerRow, 0);
    const QRect followerRect = followerView->visualRect(followerIndex);
    const int difference = followerRect.top() - sourceView->visualRect(sourceIndex).top();
    QScrollBar* bar = followerView->verticalScrollBar();
    if (followerView->verticalScrollMode() == QAbstractItemView::ScrollPerItem) {
        const int rowHeight = std::max(followerRect.height(), 1);
        // In ScrollPerItem mode the scroll bar counts rows, so the pixel gap is divided by the row
        // height, truncating toward zero: 45 px at 20 px per row moves 2 rows. The max(…, 1) keeps
        // a zero height from dividing by zero.
        bar->setValue(bar->value() + difference / rowHeight);
    } else {
        bar->setValue(bar->value() + difference);
    }
    // The new value may be clamped to the scroll bar's range, so the namesake is still brought
    // into view here.
    followerView->scrollTo(followerIndex, QAbstractItemView::EnsureVisible);
}

}  // namespace quorvane
