#pragma once
// Writing to the freedesktop.org trash, beside TrashDirectory's reading:
// moving an item in (home trash when the item lives on the home trash's file
// system, else $topdir/.Trash/$uid or $topdir/.Trash-$uid of its own file
// system, with the trash standard's checks), removing a trashed item for good,
// and putting one back where it came from. The .trashinfo file is made first
// with O_EXCL, which reserves the name; the item follows by RenameWithoutReplacing.
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "shell/OperationControl.h"
#include "shell/TrashDirectory.h"

namespace quorvane {

class TrashOperations {
public:
    explicit TrashOperations(OperationControl& control) : control_(control) {}

    StepOutcome MoveToTrash(const std::string& path);
    // filePath lies in the files/ folder of a trash directory.
    StepOutcome Purge(const std::string& filePath);
    // Refuses when something exists at the original path; makes missing parent folders.
    StepOutcome Restore(const std::string& filePath, std::string& restoredPath);

    // The trash directory an item at path goes to, made when missing; nullopt with an errno.
    static std::optional<TrashDirectory> TrashFor(const std::string& path, int& error);
    // The .trashinfo text for an item (absolute original path, or relative to the top directory).
    static std::string InfoText(std::string_view originalPath, std::string_view deletionDate);
    // Every byte but the unreserved characters and "/" as %XX.
    static std::string PercentEncode(std::string_view text);
    static std::string LocalDeletionDate(time_t when);

private:
    int PlaceInTrash(const std::string& path, const TrashDirectory& trash);
    // TrashFor, remembered per file system for the items after the first.
    std::optional<TrashDirectory> CachedTrashFor(const std::string& path, int& error);
    std::optional<std::string> CachedRealFolder(const std::string& folder);

    OperationControl& control_;
    dev_t cachedDevice_ = 0;
    std::optional<TrashDirectory> cachedTrash_;
    std::string cachedFolder_, cachedRealFolder_;
    std::string homeTrashRoot_ = TrashDirectory::Home().Root();
};

}  // namespace quorvane
