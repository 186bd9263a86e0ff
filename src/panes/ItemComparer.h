#pragma once
// The order of a pane's items: folders before files, then the key (Name,
// Type, Size or Date) with the name as tie-break, all reversed when
// descending. Special folders keep the namespace's own order. Works only on
// what the items hold; no disk access.
#include <optional>
#include <vector>

#include "panes/PaneItem.h"
#include "panes/SortKey.h"

namespace quorvane {

// Negative when a sorts before b, zero when they rank equal, else positive.
int CompareItems(const PaneItem& a, const PaneItem& b, const SortRequest& request);

// Sorts entries in the order of CompareItems; entries that rank equal are
// ordered by their name bytes, then by PaneItem::order, so that sorting
// again never reshuffles them.
// Does nothing for fewer than two entries or for Unsorted. Each name is
// folded once per sort rather than once per comparison; from 65,536 entries
// on, the two halves are keyed and sorted on two threads (the second one
// ends before the call returns), so the items must not change meanwhile.
void SortItems(std::vector<PaneItem*>& entries, const SortRequest& request);

// A click on a column header of the Details view, after its key became the
// sort key: the direction to sort in, or nullopt when nothing more happens
// (fewer than two entries, or all rank equal to the first). A list that
// already starts ascending gets sorted descending, any other ascending.
std::optional<bool> HeaderClickAscending(const std::vector<PaneItem*>& entries, SortRequest request);

}  // namespace quorvane
