#pragma once
// Reads a folder's whole sub-tree into the statistics tree, with the one
// tree walker: by directory descriptors, never following a link and never
// entering another file system mounted inside (such a folder is listed,
// empty). The process's current directory is left alone.
#include "search/FolderStatistics.h"

#include <functional>
#include <memory>
#include <string>

namespace quorvane {

enum class StatisticsOutcome {
    Done,
    Partial,      // some folders could not be entered: marked and counted as empty
    Interrupted,  // the cancel check answered true
    Fatal,        // the folder itself, or reading any folder, failed
};

struct StatisticsScan {
    StatisticsOutcome outcome = StatisticsOutcome::Fatal;
    std::unique_ptr<FolderNode> root;  // for Done and Partial
};

// rootName is shown as the root's name (adjusted for display like the others).
// cancelled is asked between entries.
StatisticsScan ScanFolderStatistics(const std::string& folderPath, const std::string& rootName,
                                    const std::function<bool()>& cancelled);

}  // namespace quorvane
