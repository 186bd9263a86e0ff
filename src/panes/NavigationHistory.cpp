/*
 * Entries are plain strings, either "path" or "path\nname". Arrive prefers an existing
 * neighbouring entry to a new one, and a new entry cuts off everything forward of the cursor.
 */
#include "panes/NavigationHistory.h"

namespace quorvane {

// With no line feed, find returns npos and the whole entry is the path.
std::string NavigationHistory::PathOf(const std::string& entry) { return entry.substr(0, entry.find('\n')); }

std::optional<std::string> NavigationHistory::RememberedName(const std::string& entry) {
    std::size_t feed = entry.find('\n');
    if (feed == std::string::npos) return std::nullopt;
    return entry.substr(feed + 1);
}

std::optional<std::string> NavigationHistory::PathAt(int index) const {
    if (index < 0 || index >= Count()) return std::nullopt;
    return PathOf(EntryAt(index));
}

void NavigationHistory::Leave(const std::string& path, const std::string& focusedName) {
    // Only the current entry is updated, and only when it is that path. An empty name removes any
    // name remembered earlier.
    if (cursor_ < 0 || PathOf(entries_[cursor_]) != path) return;
    std::string& entry = entries_[cursor_];
    entry = PathOf(entry);
    if (!focusedName.empty()) entry += "\n" + focusedName;
}

std::optional<std::string> NavigationHistory::Arrive(const std::string& path) {
    // The current entry is tried first, then back, then forward, so Back and Forward land on their
    // existing entries.
    for (int candidate : {cursor_, cursor_ - 1, cursor_ + 1}) {
        if (PathAt(candidate) != path) continue;
        cursor_ = candidate;
        return RememberedName(entries_[cursor_]);
    }
    entries_.resize(static_cast<std::size_t>(cursor_ + 1));
    entries_.push_back(path);
    // A 31st entry pushes out the oldest, which leaves the cursor at 29.
    if (Count() > kCapacity) entries_.erase(entries_.begin());
    cursor_ = Count() - 1;
    // A new entry takes the focus name of the nearest earlier entry with the same path.
    for (int earlier = cursor_ - 1; earlier >= 0; --earlier)
        if (PathOf(entries_[earlier]) == path) return RememberedName(entries_[earlier]);
    return std::nullopt;
}

void NavigationHistory::DropStale(const std::string& path) {
    for (int candidate : {cursor_ - 1, cursor_ + 1}) {
        if (PathAt(candidate) != path) continue;
        entries_.erase(entries_.begin() + candidate);
        if (candidate < cursor_) --cursor_;
        return;
    }
}

}  // namespace quorvane
