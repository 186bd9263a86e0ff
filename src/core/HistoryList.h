#pragma once
// A bounded, most-recent-first list of texts without duplicates (exact byte
// comparison), stored as values "0", "1", ... of a section of its own. The
// owner passes the capacity (nHistoryItems) to every call, so a changed
// setting takes effect at the next use.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SettingsStore.h"

namespace quorvane {

class HistoryList {
public:
    using const_iterator = std::vector<std::string>::const_iterator;

    // Records a use of text: it becomes the head. A new text may push the
    // oldest entries out; an empty text is ignored.
    void Add(int capacity, std::string_view text);
    // Replaces the content with the stored run "0", "1", ... up to capacity
    // values, ending at the first missing or empty value; later duplicates
    // are dropped.
    void Load(SettingsStore& store, int capacity, std::string_view section);
    // Writes at most capacity entries as "0", "1", ...; values stored earlier
    // at higher indexes stay. False when the store refused a value.
    bool Save(SettingsStore& store, int capacity, std::string_view section) const;

    std::optional<std::string> MostRecent() const;
    void Clear() { entries_.clear(); }

    // The first count entries, head first: what a combo box lists.
    std::vector<std::string> Head(int count) const;
    // The text a combo box's edit field gets after filling: the given text,
    // else the head entry, else none (the field keeps what it shows).
    std::optional<std::string> ComboEditText(const std::optional<std::string>& text) const;

    // Whether Load ran in this run (owners save only lists they loaded).
    bool IsLoaded() const { return loaded_; }

    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    const std::string& At(int index) const { return entries_[static_cast<std::size_t>(index)]; }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    void TrimTo(int capacity);

    std::vector<std::string> entries_;  // [0] is the head (most recent)
    bool loaded_ = false;
};

}  // namespace quorvane
