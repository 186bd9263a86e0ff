#pragma once
// What group selection keeps for the whole run, shared by both panes: the
// "Selection Pattern History" (its head is the pattern the group commands
// apply) and the within-selection flag, which is never stored.
#include <string_view>

#include "core/SettingsStore.h"
#include "core/HistoryList.h"

namespace quorvane {

inline constexpr std::string_view kSelectionPatternHistorySection = "Selection Pattern History";
inline constexpr std::string_view kDefaultSelectionPattern = "*.*";

class SelectionPatterns {
public:
    // Reads the stored history; an empty one starts with "*.*".
    void Load(SettingsStore& store, int capacity);
    // Writes the history only when it was loaded in this run.
    bool Save(SettingsStore& store, int capacity) const;
    bool IsLoaded() const { return history_.IsLoaded(); }

    HistoryList& History() { return history_; }
    const HistoryList& History() const { return history_; }

    // "Within current selection only": a select-group keeps only the selected entries that match.
    bool withinSelection = false;

private:
    HistoryList history_;
};

}  // namespace quorvane
