#pragma once
// New file (F7) and New folder (F8): the first free default name ("New
// File.txt", "New File2.txt", ...; "New Folder", "New Folder2", ...), created
// exclusively (never over an item that appeared meanwhile), added to the
// pane's list whatever its filter and focused, ready for renaming in place.
// The folder's change reports stay paused until that rename ends.
#include <optional>
#include <string>

#include "panes/Pane.h"

namespace quorvane {

class NewItemCreator {
public:
    // number 1 is the plain base name.
    static std::string CandidateName(bool folder, int number);
    // The first candidate that names nothing in the folder (a name of either kind counts as taken).
    static std::optional<std::string> FirstFreeName(const std::string& folderPath, bool folder);
    // 0, or the errno of the exclusive creation.
    static int CreateExclusive(const std::string& path, bool folder);
    static std::string FailureText(bool folder);

    // Creates the item and shows it as the pane's focused entry. nullptr when it
    // failed (reported, reports resumed); else the caller starts the rename.
    static PaneItem* Create(Pane& pane, bool folder);
};

}  // namespace quorvane
