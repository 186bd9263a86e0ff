#pragma once
// Renames an item inside its folder without ever replacing another item of
// the new name (RenameWithoutReplacing), and describes one file-system entry
// the way the folder reading does.
#include <optional>
#include <string>

#include "shell/ShellItem.h"

namespace quorvane {

class ItemRenamer {
public:
    // 0 on success, else the errno (EEXIST when the new name is taken).
    static int Rename(const std::string& folder, const std::string& from, const std::string& to);
    // The entry's attributes, size and times (a link shows its target, keeping the link mark).
    static std::optional<ShellItem> Describe(const std::string& folder, const std::string& name);
};

}  // namespace quorvane
