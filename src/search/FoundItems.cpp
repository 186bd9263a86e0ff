/*
 * Holds the rows of a Find results list as owned FoundItem pointers. Append turns each FindHit
 * into an item stamped with a running arrival number, Remove compacts out chosen rows, and Sort
 * reorders them either by folder or through the panes' comparator. Sort first writes each item's
 * current index into its row field. Both sort helpers depend on that field to move each unique_ptr
 * from its old slot into the new order, and callers use it to map old rows to new ones.
 * HeaderClickAscending uses CompareFoundItems, which compares the folder and name keys
 * case-folded.
 */
#include "search/FoundItems.h"

#include <algorithm>

#include "core/CaseFolding.h"
#include "panes/ItemComparer.h"

namespace quorvane {
namespace {

// Folder order with each key folded once per sort, not once per comparison.
struct FolderKey {
    std::string folder;
    std::string name;
    FoundItem* item;
};

// Ties on the folded folder and name fall back to the raw name, then to the arrival order, so two
// distinct items never compare equal and std::sort's unstable ordering cannot show.
bool FolderKeyLess(const FolderKey& a, const FolderKey& b) {
    if (int byFolder = a.folder.compare(b.folder); byFolder != 0) return byFolder < 0;
    if (int byName = a.name.compare(b.name); byName != 0) return byName < 0;
    if (a.item->name != b.item->name) return a.item->name < b.item->name;
    return a.item->order < b.item->order;  // namesakes in folders that differ only by case
}

void SortByFolder(std::vector<std::unique_ptr<FoundItem>>& rows, bool ascending) {
    std::vector<FolderKey> keys;
    keys.reserve(rows.size());
    // Each key is folded once here rather than in every comparison the sort makes.
    for (auto& row : rows) keys.push_back({FoldKey(row->folderPath), FoldKey(row->name), row.get()});
    if (ascending)
        std::sort(keys.begin(), keys.end(), FolderKeyLess);
    else
        std::sort(keys.begin(), keys.end(), [](const FolderKey& a, const FolderKey& b) { return FolderKeyLess(b, a); });
    std::vector<std::unique_ptr<FoundItem>> sorted;
    sorted.reserve(rows.size());
    // This relies on Sort having set row to each item's current index. Moving out of rows[row]
    // empties that slot, and the swap then discards the emptied vector.
    for (const FolderKey& key : keys) sorted.push_back(std::move(rows[static_cast<std::size_t>(key.item->row)]));
    rows.swap(sorted);
}

void SortByPaneOrder(std::vector<std::unique_ptr<FoundItem>>& rows, const SortRequest& request) {
    std::vector<PaneItem*> items;
    items.reserve(rows.size());
    for (auto& row : rows) items.push_back(row.get());
    SortItems(items, request);
    std::vector<std::unique_ptr<FoundItem>> sorted;
    sorted.reserve(rows.size());
    // The downcast holds because every pointer put into items came from a FoundItem in rows.
    for (PaneItem* item : items) sorted.push_back(std::move(rows[static_cast<std::size_t>(static_cast<FoundItem*>(item)->row)]));
    rows.swap(sorted);
}

}  // namespace

std::string FoundItem::Path() const {
    // No separator is doubled: "/" with "a" gives "/a", "/home" with "a" gives "/home/a", and an
    // empty folder gives just the name.
    if (folderPath.empty() || folderPath.back() == '/') return folderPath + name;
    return folderPath + '/' + name;
}

int CompareFoundItems(const FoundItem& a, const FoundItem& b, const SortRequest& request) {
    // Unlike FolderKeyLess, there is no raw-name or arrival tie-break here, so items that differ
    // only by case compare as 0.
    if (request.key != SortKey::Folder) return CompareItems(a, b, request);
    int result = CompareFolded(a.folderPath, b.folderPath);
    if (result == 0) result = CompareFolded(a.name, b.name);
    return request.ascending ? result : -result;
}

std::unique_ptr<FoundItem> FoundItemOf(FindHit&& hit, std::uint32_t order) {
    auto item = std::make_unique<FoundItem>();
    item->name = std::move(hit.name);
    item->folderPath = std::move(hit.folder);
    item->attributes = attr::CanCopy | attr::CanMove | attr::CanLink | attr::CanRename | attr::CanDelete |
                       attr::HasPropertySheet | attr::FileSystem;
    if (hit.isFolder) item->attributes |= attr::Folder | attr::DropTarget | attr::FileSystemAncestor;
    if (hit.isLink) item->attributes |= attr::Link;
    // A folder's size is stored as 0, so TotalSize adds up files only.
    item->size = hit.isFolder ? 0 : hit.size;
    item->times = hit.times;
    item->order = order;
    item->viewState = ItemViewState::Shown;
    return item;
}

void FoundItems::Append(std::vector<FindHit>&& hits) {
    rows_.reserve(rows_.size() + hits.size());
    // arrived_ only ever grows, even across Remove, so each item's order stays unique.
    for (FindHit& hit : hits) rows_.push_back(FoundItemOf(std::move(hit), arrived_++));
}

void FoundItems::Remove(std::vector<int> rows) {
    // Marking rows in a flag vector makes duplicates and out-of-range entries harmless: for
    // example, {3, 3, -1} removes row 3 alone.
    std::vector<bool> doomed(rows_.size(), false);
    for (int row : rows)
        if (row >= 0 && row < Count()) doomed[static_cast<std::size_t>(row)] = true;
    std::size_t kept = 0;
    // A single pass moves the survivors forward and keeps their relative order.
    for (std::size_t index = 0; index < rows_.size(); ++index)
        if (!doomed[index]) rows_[kept++] = std::move(rows_[index]);
    rows_.resize(kept);
}

void FoundItems::Sort(const SortRequest& request) {
    // This runs even when no reorder follows, so row always equals the current index after Sort.
    for (int row = 0; row < Count(); ++row) rows_[static_cast<std::size_t>(row)]->row = row;
    if (rows_.size() < 2 || request.key == SortKey::Unsorted) return;
    if (request.key == SortKey::Folder)
        SortByFolder(rows_, request.ascending);
    else
        SortByPaneOrder(rows_, request);
}

std::optional<bool> FoundItems::HeaderClickAscending(SortRequest request) const {
    if (rows_.size() < 2) return std::nullopt;
    request.ascending = true;
    // Row 0 is compared with each later row in ascending order, and the first unequal pair
    // decides. With sizes 5 then 2, the result is above 0, the rows are not ascending, and true is
    // returned.
    for (std::size_t i = 1; i < rows_.size(); ++i) {
        const int result = CompareFoundItems(*rows_[0], *rows_[i], request);
        if (result != 0) return result > 0;
    }
    return std::nullopt;
}

std::uint64_t FoundItems::TotalSize() const {
    std::uint64_t total = 0;
    for (const auto& row : rows_) total += row->size;
    return total;
}

}  // namespace quorvane
