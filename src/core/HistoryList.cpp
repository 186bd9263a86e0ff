/*
 * Keeps the history in a vector, head first. Add and Load keep it free of duplicates, and Save
 * writes the head entries back under the names "0", "1", ...
 */
#include "core/HistoryList.h"

#include <algorithm>

namespace quorvane {

void HistoryList::Add(int capacity, std::string_view text) {
    if (text.empty()) return;
    auto found = std::find(entries_.begin(), entries_.end(), text);
    if (found != entries_.end()) {
        // Rotating moves only the found entry, so from a, b, c adding c gives c, a, b.
        std::rotate(entries_.begin(), found, found + 1);  // to the head; nothing dropped
        return;
    }
    entries_.insert(entries_.begin(), std::string(text));
    TrimTo(capacity);
}

// Drops tail entries down to the capacity. After a Load with a larger
// capacity this may drop more than one, which keeps the bound of Add.
void HistoryList::TrimTo(int capacity) {
    // A capacity below 1 still keeps the entry just added.
    const std::size_t bound = static_cast<std::size_t>(std::max(capacity, 1));
    if (entries_.size() > bound) entries_.resize(bound);
}

void HistoryList::Load(SettingsStore& store, int capacity, std::string_view section) {
    entries_.clear();
    loaded_ = true;
    for (int index = 0; index < capacity; ++index) {
        std::string value = store.ReadSettingString(section, std::to_string(index), "");
        // The stored run ends at the first gap, so values after an empty one are never read.
        if (value.empty()) break;
        if (std::find(entries_.begin(), entries_.end(), value) == entries_.end()) entries_.push_back(std::move(value));
    }
}

bool HistoryList::Save(SettingsStore& store, int capacity, std::string_view section) const {
    const int count = std::min(Count(), std::max(capacity, 0));
    bool allWritten = true;
    for (int index = 0; index < count; ++index)
        allWritten = store.WriteSettingString(section, std::to_string(index), At(index)) && allWritten;
    return allWritten;
}

std::optional<std::string> HistoryList::MostRecent() const {
    if (entries_.empty()) return std::nullopt;
    return entries_.front();
}

std::vector<std::string> HistoryList::Head(int count) const {
    // A negative count takes nothing.
    const std::size_t taken = std::min(entries_.size(), static_cast<std::size_t>(std::max(count, 0)));
    return {entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(taken)};
}

std::optional<std::string> HistoryList::ComboEditText(const std::optional<std::string>& text) const {
    if (text && !text->empty()) return text;
    return MostRecent();
}

}  // namespace quorvane
