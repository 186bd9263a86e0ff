#pragma once
// The Folder data command up to its window: reads the active pane's folder
// and everything below it under the wait cursor, with Esc polled between
// entries, and tells the user how it went. The window shows what it read.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "search/FolderStatistics.h"
#include "shell/Mounts.h"

namespace quorvane {

class Pane;

inline constexpr const char* kReadingSubTreeMessage = "Reading sub-tree... (ESC to interrupt)";
inline constexpr const char* kUncooperativeFolderMessage = "The current folder is fully un-cooperative";
inline constexpr const char* kSomePartsInaccessibleMessage = "Some parts of the tree were not accessible";

struct FolderData {
    std::string scannedPath;  // the pane's folder: Browse starts from here
    std::unique_ptr<FolderNode> root;
    std::string freeSpaceText;  // of the scanned file system, "???" when unknown
};

// The name of the scanned folder at the top of the tree: its last path
// component, or for the root of a drive "label (X:)" with the drive's letter
// among drives (A for the first) and "Untitled" for a drive without a label.
std::string StatisticsRootName(const std::string& folderPath, const std::vector<Mount>& drives);

// "1.5 GB" as the pane shows free space; "???" when it cannot be had.
std::string StatisticsFreeSpaceText(const std::string& folderPath);

// The tree when it was read in full or with some folders inaccessible;
// nullopt when it failed (told with a beep) or Esc interrupted it (silently).
std::optional<FolderData> ReadFolderData(Pane& pane, const std::vector<Mount>& drives);

}  // namespace quorvane
