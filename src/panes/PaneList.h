#pragma once
// The entries a pane's list shows, in list order, with their selection and
// the focused entry. The widget model mirrors it through PaneListObserver,
// so every list operation of the pane is plain logic.
#include <cstdint>
#include <functional>
#include <vector>

#include "panes/PaneItem.h"

namespace quorvane {

class PaneListObserver {
public:
    virtual ~PaneListObserver() = default;
    virtual void ListWillReset() = 0;
    virtual void ListDidReset() = 0;
    virtual void ListWillInsert(int row, int count) = 0;
    virtual void ListDidInsert() = 0;
    virtual void ListWillRemove(int row, int count) = 0;
    virtual void ListDidRemove() = 0;
    virtual void ListRowsChanged(int first, int last) = 0;
    // The selection of rows first..last changed.
    virtual void ListSelectionChanged(int first, int last) = 0;
    virtual void ListFocusChanged(int row) = 0;
    // Counted redraw lock: painting waits while locked.
    virtual void ListRedrawLocked(bool locked) = 0;
};

class PaneList {
public:
    void SetObserver(PaneListObserver* observer) { observer_ = observer; }

    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    PaneItem* At(int row) const { return entries_[row]; }
    const std::vector<PaneItem*>& Entries() const { return entries_; }

    // Replaces every entry (selection cleared, focus none).
    void Reset(std::vector<PaneItem*> entries);
    void Append(PaneItem* item);
    void RemoveAt(int row);
    int IndexOf(const PaneItem* item) const;  // -1 when absent
    void RowsChanged(int first, int last);

    // Reorders the entries; selection and focus stay with their items.
    void Reorder(const std::function<void(std::vector<PaneItem*>&)>& sorter);

    bool IsSelected(int row) const { return selected_[row] != 0; }
    void SetSelected(int row, bool selected);
    void SetSelectedRange(int first, int last, bool selected);
    void ClearSelection();
    int SelectedCount() const { return selectedCount_; }
    std::vector<PaneItem*> SelectedItems() const;
    std::vector<int> SelectedRows() const;

    int Focused() const { return focused_; }
    void SetFocused(int row);

    void LockRedraw();
    void UnlockRedraw();
    bool RedrawLocked() const { return redrawLocks_ > 0; }

private:
    std::vector<PaneItem*> entries_;
    std::vector<std::uint8_t> selected_;
    int selectedCount_ = 0;
    int focused_ = -1;
    int redrawLocks_ = 0;
    PaneListObserver* observer_ = nullptr;
};

// Holds the redraw lock for its lifetime.
class RedrawLock {
public:
    explicit RedrawLock(PaneList& list) : list_(list) { list_.LockRedraw(); }
    ~RedrawLock() { list_.UnlockRedraw(); }
    RedrawLock(const RedrawLock&) = delete;
    RedrawLock& operator=(const RedrawLock&) = delete;

private:
    PaneList& list_;
};

}  // namespace quorvane
