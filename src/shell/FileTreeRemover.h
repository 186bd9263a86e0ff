#pragma once
// Removes one item for good with everything below it, walking by directory
// descriptors (FileTreeWalker): a symbolic link goes and its target stays, a
// folder swapped for a link meanwhile is not followed, and a file system
// mounted inside the tree is left in place and reported (with the folders that
// hold it).
#include <string>
#include <vector>

#include "shell/FileTreeWalker.h"
#include "shell/OperationControl.h"

namespace quorvane {

class FileTreeRemover : private FileTreeSink {
public:
    explicit FileTreeRemover(OperationControl& control) : control_(control) {}
    StepOutcome Remove(const std::string& path);

private:
    WalkStep Enter(const WalkEntry& entry) override;
    WalkStep Leave(const WalkEntry& folder) override;
    WalkStep Failed(const WalkFailure& failure) override;
    bool Cancelled() override { return control_.Cancelled(); }

    // Something stayed at this depth: the folders above it stay too.
    void Stayed(int depth);
    WalkStep Ended(StepOutcome outcome, int depth);

    OperationControl& control_;
    std::vector<bool> somethingStayed_;  // per depth of the folders being walked
    StepOutcome outcome_ = StepOutcome::Done;
};

}  // namespace quorvane
