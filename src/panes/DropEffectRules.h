#pragma once
// What a drag over a pane may do and where its drop goes. The effect follows
// the keys as the desktop's file managers do (Ctrl copy, Shift move,
// Ctrl+Shift or Alt link; without keys a move within one file system and a
// copy across), limited to what the source allows; a folder never takes
// itself or one of its own ancestors, and a plain move into the folder the
// items came from does nothing.
#include <string>
#include <vector>

namespace quorvane {

struct DropQuery {
    int allowed = 7;  // copy 1 | move 2 | link 4, as the source offers
    bool ctrl = false, shift = false, alt = false;
    bool targetTakesFiles = false;  // a file-system folder (or a link to one)
    bool sameFileSystem = false;    // source items and target on one file system
    std::string targetFolder;
    std::vector<std::string> sourcePaths;
};

enum class DropRoute {
    IntoEntryFolder,  // our own way: DropInto the folder entry under the cursor
    IntoPaneFolder,   // our own way: DropInto the pane's folder
    AskEffect,        // the drop menu (right-button drags): copy, move, link or cancel here
    Refuse,           // nobody takes it: a warning beep
};

class DropEffectRules {
public:
    static int Effect(const DropQuery& query);
    // rightButton: the drag was made with the right button; overEntry: the cursor is on an entry.
    static DropRoute Route(bool rightButton, bool hasFileList, bool overEntry, bool entryIsFolder);
};

}  // namespace quorvane
