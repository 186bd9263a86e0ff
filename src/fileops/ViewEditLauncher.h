#pragma once
// View (F3) and Edit (F4) from a pane: which items go to the editor, the
// question before more than ten, the folders passed over, and the messages.
#include <functional>
#include <string>

namespace quorvane {

class Pane;
struct PaneItem;

inline constexpr const char* kTooLargeToViewText = "This item is too large to be viewed";
inline constexpr const char* kRequiresFileText = "This operation requires a file object";
inline constexpr int kViewEditWithoutAsking = 10;

class ViewEditLauncher {
public:
    // The file path of an item: the file itself, or for an item of a virtual
    // folder a temporary copy; empty when no copy can be made.
    using FilePathOf = std::function<std::string(PaneItem& item)>;
    // Hands one file to the editor/viewer.
    using Opener = std::function<void(const std::string& path, bool viewFlag)>;

    static void Run(Pane& pane, bool viewFlag, const FilePathOf& filePathOf, const Opener& open);
    // The pane's FilePathOf: a file-system item's path, else the item's temporary copy
    // (made now, up to nMaxExtractSize); empty when none can be made.
    static std::string ItemFilePath(const Pane& pane, PaneItem& item);
    // Whether the command works in the pane's folder at all.
    static bool Available(const Pane& pane, bool viewFlag);
};

}  // namespace quorvane
