#pragma once
// The main window's Synchronize Panes and Locate identical: after the two
// questions that guard against a misleading result, each pane is marked
// against the other (first against second, then second against first), and
// the status bar says what was found. After Synchronize each pane's
// selection is what must be copied to the other side to bring both up to date.
#include <optional>
#include <string_view>
#include <unordered_map>

#include "search/PaneComparison.h"

namespace quorvane {

class Pane;
class PaneFolder;
class UserPort;

inline constexpr std::string_view kDifferentFiltersQuestion =
    "The two panes have different visual filters.\nThe synchronization may be incomplete.\nContinue anyway?\n";
inline constexpr std::string_view kNotModificationDatesQuestion =
    "The file dates shown are NOT the modification ones.\nThe comparison results may be ambiguous. Continue "
    "anyway?\n(Use 'View/Options' command to change the date settings)";
inline constexpr std::string_view kFoldersSeemIdenticalText = "The contents of the two folders seem identical";
inline constexpr std::string_view kNoCommonItemsText = "No common items shared between the folders";

// The items of a folder, Hidden ones too, by exact name: one lookup per
// entry keeps the comparison of large folders linear.
using ItemsByName = std::unordered_map<std::string_view, PaneItem*>;
ItemsByName IndexItemsByName(const PaneFolder& folder);

// Both panes show a folder, and not the same one (its location, compared exactly).
bool PanesShowDifferentFolders(const Pane& first, const Pane& second);

// Asks, marks both panes and shows the status text. The number of entries
// selected in both panes, or nullopt when a question was answered No (no
// selection touched).
std::optional<int> SynchronizePanes(Pane& first, Pane& second, ComparisonMode mode);

// Marks pane's entries against the other pane's folder and focuses the first
// selected one: the number selected.
int MarkPaneAgainst(Pane& pane, const Pane& other, ComparisonMode mode);

}  // namespace quorvane
