#pragma once
// Moves one item: rename(2) where source and target share a file system
// (never replacing anything unasked), a merge into an existing folder item by
// item, and across file systems a copy that removes each source only after
// its copy is complete (FileTreeCopier with removeSources).
#include <sys/stat.h>

#include <string>

#include "shell/FileTreeCopier.h"
#include "shell/OperationControl.h"

namespace quorvane {

class FileTreeMover {
public:
    explicit FileTreeMover(OperationControl& control) : control_(control), copier_(control, true) {}

    // source → target (the full new path). The target's folder exists.
    StepOutcome Move(const std::string& source, const std::string& target);

private:
    StepOutcome MoveEntry(const std::string& source, const struct stat& sourceStatus, const std::string& target);
    StepOutcome MoveOntoExisting(const std::string& source, const struct stat& sourceStatus, const std::string& target,
                                 const struct stat& targetStatus);
    StepOutcome MergeFolder(const std::string& source, const std::string& target);

    OperationControl& control_;
    FileTreeCopier copier_;
};

}  // namespace quorvane
