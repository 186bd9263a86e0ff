/*
 * Deletes a tree as a FileTreeWalker sink. Each non-folder is unlinked when entered, and each
 * folder is removed when left, after its contents (post-order). somethingStayed_[d] records that
 * an entry at depth d stayed, and the folder at depth d−1 reads that slot when it is left and then
 * stays too. In this way one kept file keeps every folder above it, and outcome_ turns into
 * Failed. Mount points and skipped errors count as items that stayed.
 */
#include "shell/FileTreeRemover.h"

#include <unistd.h>

#include <cerrno>

namespace quorvane {
namespace {

int LastError() { return errno != 0 ? errno : EIO; }

}  // namespace

StepOutcome FileTreeRemover::Remove(const std::string& path) {
    if (control_.Cancelled()) return StepOutcome::Cancelled;
    // Slot 0 belongs to the root, whose own Look failure or mount test marks it.
    somethingStayed_.assign(1, false);
    outcome_ = StepOutcome::Done;
    // Stopped means the sink said Stop or was cancelled. Both count as the user cancelling.
    if (FileTreeWalker(*this).Walk(path) == FileTreeWalker::Result::Stopped) return StepOutcome::Cancelled;
    return outcome_;
}

WalkStep FileTreeRemover::Enter(const WalkEntry& entry) {
    if (entry.mountPoint) {
        Stayed(entry.depth);
        return control_.Refuse(entry.Path(), "delete", kMountPointLeft) == StepOutcome::Cancelled ? WalkStep::Stop
                                                                                                : WalkStep::SkipFolder;
    }
    if (entry.IsFolder()) {
        // The resize drops the slots left by a sibling's deeper subtree. Clearing slot depth+1
        // starts a fresh record for this folder's children.
        somethingStayed_.resize(std::size_t(entry.depth) + 2);
        somethingStayed_[std::size_t(entry.depth) + 1] = false;
        return WalkStep::Continue;
    }
    return Ended(control_.Persist(entry.Path(), "delete", [&] {
        return ::unlinkat(entry.parentFd, entry.name.data(), 0) == 0 ? 0 : LastError();
    }), entry.depth);
}

WalkStep FileTreeRemover::Leave(const WalkEntry& folder) {
    // A folder with something left inside is kept without trying rmdir, which would otherwise fail
    // with ENOTEMPTY and ask a question.
    if (somethingStayed_[std::size_t(folder.depth) + 1]) {
        Stayed(folder.depth);
        return WalkStep::Continue;
    }
    return Ended(control_.Persist(folder.Path(), "delete", [&] {
        return ::unlinkat(folder.parentFd, folder.name.data(), AT_REMOVEDIR) == 0 ? 0 : LastError();
    }), folder.depth);
}

WalkStep FileTreeRemover::Failed(const WalkFailure& failure) {
    if (control_.Cancelled()) return WalkStep::Stop;
    switch (control_.DecideAboutError(OperationControl::ErrorOf(failure.entry->Path(), "delete", failure.error))) {
    case ErrorDecision::Retry: return WalkStep::Retry;
    case ErrorDecision::Skip:
        // A folder read in part keeps what was not read: it stays without another question.
        Stayed(failure.entry->depth + (failure.stage == WalkFailure::Stage::Read ? 1 : 0));
        return WalkStep::Continue;
    case ErrorDecision::Cancel: return WalkStep::Stop;
    }
    // The switch covers each decision, so this line only satisfies the return type.
    return WalkStep::Stop;
}

void FileTreeRemover::Stayed(int depth) {
    somethingStayed_[std::size_t(depth)] = true;
    outcome_ = StepOutcome::Failed;
}

WalkStep FileTreeRemover::Ended(StepOutcome outcome, int depth) {
    // Cancelling one item ends the whole walk. Skipped or failed items keep their folders.
    if (outcome == StepOutcome::Cancelled) return WalkStep::Stop;
    if (outcome != StepOutcome::Done) Stayed(depth);
    return WalkStep::Continue;
}

}  // namespace quorvane
