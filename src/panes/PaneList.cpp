/*
 * Keeps the pane's entries as non-owning pointers, a parallel byte vector of selection flags, a
 * running count of selected rows, the focused row (-1 for none) and a counted redraw lock. Every
 * structural change is wrapped in the observer's Will/Did pair, so a widget model can mirror it
 * step by step. Selection changes report the row range they cover. The observer is optional, and
 * each call checks it for null.
 */
#include "panes/PaneList.h"

#include <algorithm>
#include <unordered_set>

namespace quorvane {

void PaneList::Reset(std::vector<PaneItem*> entries) {
    if (observer_) observer_->ListWillReset();
    entries_ = std::move(entries);
    // selected_ always has the same length as entries_; IsSelected and every loop index both by
    // row.
    selected_.assign(entries_.size(), 0);
    selectedCount_ = 0;
    focused_ = -1;
    if (observer_) observer_->ListDidReset();
}

void PaneList::Append(PaneItem* item) {
    int row = Count();
    if (observer_) observer_->ListWillInsert(row, 1);
    entries_.push_back(item);
    selected_.push_back(0);
    if (observer_) observer_->ListDidInsert();
}

void PaneList::RemoveAt(int row) {
    if (row < 0 || row >= Count()) return;
    if (observer_) observer_->ListWillRemove(row, 1);
    // The count is adjusted before the flag is erased, while it can still be read.
    if (selected_[row]) --selectedCount_;
    entries_.erase(entries_.begin() + row);
    selected_.erase(selected_.begin() + row);
    // Focus on the removed row moves to the row that takes its place, or to the new last row. For
    // example, removing row 4 of rows 0..4 leaves focus at min(4, 3) = 3.
    if (focused_ == row)
        focused_ = entries_.empty() ? -1 : std::min(row, Count() - 1);
    else if (focused_ > row)
        --focused_;
    if (observer_) observer_->ListDidRemove();
}

int PaneList::IndexOf(const PaneItem* item) const {
    auto found = std::find(entries_.begin(), entries_.end(), item);
    return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

void PaneList::RowsChanged(int first, int last) {
    if (observer_ && first <= last) observer_->ListRowsChanged(first, last);
}

void PaneList::Reorder(const std::function<void(std::vector<PaneItem*>&)>& sorter) {
    // Selection and focus are remembered by item pointer, so the sorter may permute the entries
    // freely. selected_ is not resized, so the sorter has to keep the entry count.
    PaneItem* focusedItem = focused_ >= 0 ? entries_[focused_] : nullptr;
    std::unordered_set<const PaneItem*> selectedItems;
    for (int row = 0; row < Count(); ++row)
        if (selected_[row]) selectedItems.insert(entries_[row]);
    if (observer_) observer_->ListWillReset();
    sorter(entries_);
    for (int row = 0; row < Count(); ++row) {
        selected_[row] = selectedItems.count(entries_[row]) ? 1 : 0;
        if (entries_[row] == focusedItem) focused_ = row;
    }
    if (observer_) observer_->ListDidReset();
}

void PaneList::SetSelected(int row, bool selected) { SetSelectedRange(row, row, selected); }

void PaneList::SetSelectedRange(int first, int last, bool selected) {
    // The range is clamped: (-3, 100) on 10 rows touches rows 0..9. On an empty list first 0 >
    // last -1, so the call returns without notifying.
    first = std::max(first, 0);
    last = std::min(last, Count() - 1);
    if (first > last) return;
    for (int row = first; row <= last; ++row) {
        // Rows already in the wanted state are skipped, which keeps selectedCount_ exact. The
        // observer still hears the whole clamped range.
        if (bool(selected_[row]) == selected) continue;
        selected_[row] = selected ? 1 : 0;
        selectedCount_ += selected ? 1 : -1;
    }
    if (observer_) observer_->ListSelectionChanged(first, last);
}

void PaneList::ClearSelection() {
    // With nothing selected, no notification is sent at all.
    if (selectedCount_ == 0) return;
    SetSelectedRange(0, Count() - 1, false);
}

std::vector<PaneItem*> PaneList::SelectedItems() const {
    std::vector<PaneItem*> items;
    items.reserve(selectedCount_);
    for (int row = 0; row < Count(); ++row)
        if (selected_[row]) items.push_back(entries_[row]);
    return items;
}

std::vector<int> PaneList::SelectedRows() const {
    std::vector<int> rows;
    rows.reserve(selectedCount_);
    for (int row = 0; row < Count(); ++row)
        if (selected_[row]) rows.push_back(row);
    return rows;
}

void PaneList::SetFocused(int row) {
    // A row outside -1..Count()-1, such as 7 in a 5-row list, becomes -1. The observer is told in
    // either case.
    if (row < -1 || row >= Count()) row = -1;
    focused_ = row;
    if (observer_) observer_->ListFocusChanged(row);
}

void PaneList::LockRedraw() {
    // Only the first lock and the last unlock reach the observer; nested locks just count. An
    // unlock with no lock held does nothing.
    if (redrawLocks_++ == 0 && observer_) observer_->ListRedrawLocked(true);
}

void PaneList::UnlockRedraw() {
    if (redrawLocks_ > 0 && --redrawLocks_ == 0 && observer_) observer_->ListRedrawLocked(false);
}

}  // namespace quorvane
