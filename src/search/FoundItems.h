#pragma once
// The rows of a Find files results window: each hit as a pane item with the
// path of its own folder, in list order. Rows are appended as hits arrive,
// removed by Delete, and sorted by the panes' comparator or by folder. Plain
// logic: the results model shows it, tests drive it alone.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "panes/PaneItem.h"
#include "panes/SortKey.h"
#include "search/FindFilesSearch.h"

namespace quorvane {

// A hit as a pane item; PaneItem::order is its place in the order of arrival.
struct FoundItem : PaneItem {
    std::string folderPath;
    int row = 0;  // its row before the last reorder, to carry the view's selection along

    std::string Path() const;
};

// Folder order: the folder paths case-insensitively, the names within one
// folder; either way in the request's direction. Any other key is the
// panes' CompareItems.
int CompareFoundItems(const FoundItem& a, const FoundItem& b, const SortRequest& request);

class FoundItems {
public:
    int Count() const { return static_cast<int>(rows_.size()); }
    bool Empty() const { return rows_.empty(); }
    FoundItem& At(int row) const { return *rows_[static_cast<std::size_t>(row)]; }

    // Appends the hits as rows after the last one.
    void Append(std::vector<FindHit>&& hits);
    // Removes the rows (any order, duplicates ignored) and frees their items.
    void Remove(std::vector<int> rows);
    // Sorts the rows (Unsorted leaves them as they are). Each item's row holds
    // its place before the sort, so callers can map old rows to new.
    void Sort(const SortRequest& request);
    // A click on a column: the direction to sort in, nullopt when all rows
    // rank equal (or there are fewer than two). Already ascending: descending.
    std::optional<bool> HeaderClickAscending(SortRequest request) const;

    std::uint64_t TotalSize() const;

private:
    std::vector<std::unique_ptr<FoundItem>> rows_;
    std::uint32_t arrived_ = 0;
};

// The item a hit becomes: a file-system entry with its attributes, size and times.
std::unique_ptr<FoundItem> FoundItemOf(FindHit&& hit, std::uint32_t order);

}  // namespace quorvane
