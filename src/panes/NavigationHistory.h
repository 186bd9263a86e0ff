#pragma once
// One pane's back/forward list of file-system folders: at most 30 entries and
// a cursor on the current one. An entry is the folder path, optionally
// followed by a line feed and the name of the item that had the focus when
// the folder was left, so that coming back focuses it again.
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

class NavigationHistory {
public:
    static constexpr int kCapacity = 30;

    // Before a file-system folder is dropped: remember its focused item (none: "").
    void Leave(const std::string& path, const std::string& focusedName);
    // After a file-system folder was read: moves the cursor to a neighbouring
    // entry of the same path or records a new one. Answers the item to focus.
    std::optional<std::string> Arrive(const std::string& path);

    std::optional<std::string> PreviousPath() const { return PathAt(cursor_ - 1); }
    std::optional<std::string> NextPath() const { return PathAt(cursor_ + 1); }
    // A previous or next entry that could not be browsed to goes.
    void DropStale(const std::string& path);

    int Count() const { return static_cast<int>(entries_.size()); }
    int Cursor() const { return cursor_; }
    const std::string& EntryAt(int index) const { return entries_[static_cast<std::size_t>(index)]; }

    static std::string PathOf(const std::string& entry);
    static std::optional<std::string> RememberedName(const std::string& entry);

private:
    std::optional<std::string> PathAt(int index) const;

    std::vector<std::string> entries_;
    int cursor_ = -1;
};

}  // namespace quorvane
