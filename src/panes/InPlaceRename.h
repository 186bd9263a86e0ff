#pragma once
// The rules of renaming an entry in place: editing only in a file-system
// folder (with the folder's change reports paused meanwhile), the typed text
// trimmed, nothing done for an empty or unchanged name, names with "/" or
// "." or ".." refused, and the rename never replacing another item. On
// success the entry keeps its place, times and selection under the new name.
#include <optional>
#include <string>

#include "panes/Pane.h"

namespace quorvane {

enum class RenameOutcome { Unchanged, Renamed, Failed };

class InPlaceRename {
public:
    static constexpr const char* kNotSupported = "Rename is not supported for virtual folders";
    static constexpr const char* kFailed = "For one reason or other, the item can't be renamed";
    static constexpr const char* kRenaming = "Renaming...";

    // false (reported) outside file-system folders; else pauses the folder's change reports.
    static bool Begin(Pane& pane);
    // Lets the change reports flow again.
    static void End(Pane& pane);

    // The name to rename to: the trimmed text, or nullopt when nothing is to happen.
    static std::optional<std::string> NameToApply(const std::string& typed, const std::string& current);
    // A name that can live in a folder: no "/", no NUL, not "." or "..".
    static bool IsAcceptableName(const std::string& name);

    // Applies an ended edit to the entry of item. Failed was reported; the caller reopens the edit.
    static RenameOutcome Commit(Pane& pane, PaneItem& item, const std::string& typed);
};

}  // namespace quorvane
