/*
 * Moves one item by first trying a rename that never replaces anything. When source and target are
 * on different file systems it hands the item to the copier, which was built with removeSources
 * and so deletes each source once its copy is complete. When the target exists, OperationControl
 * picks a plan: stop, merge a folder item by item, or replace it with a plain rename or a complete
 * copy. Merging calls Move for each name and removes the source folder only when every name inside
 * it went. control_ is shared with the copier for cancellation, progress and questions about
 * errors.
 */
#include "shell/FileTreeMover.h"

#include <stdio.h>
#include <unistd.h>

#include <vector>

#include "shell/CopyNames.h"
#include "shell/FolderNames.h"
#include "shell/RenameWithoutReplacing.h"

namespace quorvane {
namespace {

// A failed call that left errno at 0 still reports a failure (EIO) and never success.
int LastError() { return errno != 0 ? errno : EIO; }

}  // namespace

StepOutcome FileTreeMover::Move(const std::string& source, const std::string& target) {
    struct stat status;
    // lstat does not follow the source, so a symbolic link is moved as itself. Persist asks again
    // on errors until the call works or the user skips or cancels.
    StepOutcome found = control_.Persist(source, "move", [&] { return ::lstat(source.c_str(), &status) == 0 ? 0 : LastError(); });
    if (found != StepOutcome::Done) return found;
    return MoveEntry(source, status, target);
}

StepOutcome FileTreeMover::MoveEntry(const std::string& source, const struct stat& sourceStatus,
                                     const std::string& target) {
    for (;;) {
        if (control_.Cancelled()) return StepOutcome::Cancelled;
        int error = RenameWithoutReplacing(source, target);
        if (error == 0) {
            // Progress counts only regular files' bytes: a 4096-byte file adds 4096, while a
            // folder or link adds 0.
            control_.BytesDone(S_ISREG(sourceStatus.st_mode) ? std::uint64_t(sourceStatus.st_size) : 0, target);
            return StepOutcome::Done;
        }
        if (error == EXDEV) return copier_.Copy(source, target);
        if (error == EEXIST || error == ENOTEMPTY) {
            struct stat targetStatus;
            if (::lstat(target.c_str(), &targetStatus) == 0)
                return MoveOntoExisting(source, sourceStatus, target, targetStatus);
            // The target vanished between the rename and the lstat, so the no-replace rename is
            // tried again.
            continue;  // gone meanwhile: try again
        }
        switch (control_.DecideAboutError(OperationControl::ErrorOf(source, "move", error))) {
        case ErrorDecision::Retry: continue;
        case ErrorDecision::Skip: return StepOutcome::Failed;
        case ErrorDecision::Cancel: return StepOutcome::Cancelled;
        }
    }
}

StepOutcome FileTreeMover::MoveOntoExisting(const std::string& source, const struct stat& sourceStatus,
                                            const std::string& target, const struct stat& targetStatus) {
    ExistingTargetPlan plan = control_.PlanForExistingTarget(source, sourceStatus, target, targetStatus, "move");
    if (plan.action == ExistingTargetPlan::Action::Stop) return plan.outcome;
    if (plan.action == ExistingTargetPlan::Action::Merge) return MergeFolder(source, target);
    for (;;) {
        // Agreed: one atomic replacement, or across file systems a complete copy renamed over it.
        int error = ::rename(source.c_str(), target.c_str()) == 0 ? 0 : LastError();
        if (error == 0) return StepOutcome::Done;
        if (error == EXDEV) return copier_.CopyOver(source, target);
        switch (control_.DecideAboutError(OperationControl::ErrorOf(source, "move", error))) {
        case ErrorDecision::Retry: continue;
        case ErrorDecision::Skip: return StepOutcome::Failed;
        case ErrorDecision::Cancel: return StepOutcome::Cancelled;
        }
    }
}

StepOutcome FileTreeMover::MergeFolder(const std::string& source, const std::string& target) {
    std::vector<std::string> names;
    StepOutcome listed = control_.Persist(source, "move", [&] { return ReadFolderNames(source, names); });
    if (listed != StepOutcome::Done) return listed;
    StepOutcome worst = StepOutcome::Done;
    for (const std::string& name : names) {
        // Every name goes through Move, so folders that exist on both sides are merged again one
        // level down.
        StepOutcome outcome = Move(CopyNames::Join(source, name), CopyNames::Join(target, name));
        if (outcome == StepOutcome::Cancelled) return outcome;
        // Failed outranks Skipped, and Skipped outranks Done. Skipped then Failed gives Failed,
        // but Failed then Skipped stays Failed.
        if (outcome == StepOutcome::Failed || (outcome == StepOutcome::Skipped && worst == StepOutcome::Done))
            worst = outcome;
    }
    if (worst != StepOutcome::Done) return worst;  // what stayed behind keeps its folder
    // The source folder is removed only once all of its names moved out, so rmdir meets an empty
    // folder.
    return control_.Persist(source, "move", [&] { return ::rmdir(source.c_str()) == 0 ? 0 : LastError(); });
}

}  // namespace quorvane
