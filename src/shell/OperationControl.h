#pragma once
// What the pieces of a file operation (copier, remover, trash) ask of the job
// that runs them: whether it was cancelled, what to do about an existing
// target and about an error, and where the bytes go. FileOperationJob is the
// one implementation; it remembers "to all" answers and talks to the listener.
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "shell/FileOperationTypes.h"

namespace quorvane {

// How one item (with everything below it) ended.
enum class StepOutcome { Done, Skipped, Failed, Cancelled };

enum class OverwriteDecision { Overwrite, Skip, Cancel };
enum class ErrorDecision { Retry, Skip, Cancel };

// An errno (0: success) with the path it concerns and, where it differs from the
// step's, what failed on that path ("create" for a target that could not be made).
struct PathError {
    int error = 0;
    const std::string* path = nullptr;
    const char* action = nullptr;
};

// Why a folder inside a tree was neither deleted nor moved.
inline constexpr const char* kMountPointLeft = "Another file system is mounted here; it was left in place";

// What a copy or move does about an item already at its target.
struct ExistingTargetPlan {
    enum class Action { Merge, Replace, Stop };
    Action action;
    StepOutcome outcome = StepOutcome::Done;  // with Stop: how the item ended
};

class OperationControl {
public:
    virtual ~OperationControl() = default;
    virtual bool Cancelled() const = 0;
    virtual OverwriteDecision DecideOverwrite(const OverwriteQuestion& question) = 0;
    virtual ErrorDecision DecideAboutError(const OperationError& error) = 0;
    virtual void BytesDone(std::uint64_t bytes, const std::string& path) = 0;

    // Runs attempt() until it returns 0 (an errno otherwise), asking what to do after each failure.
    template <typename Attempt>
    StepOutcome Persist(const std::string& path, const char* action, Attempt attempt) {
        return PersistOn(action, [&] { return PathError{attempt(), &path}; });
    }
    // As Persist for a step on two paths: attempt() returns a PathError naming the one that failed.
    template <typename Attempt>
    StepOutcome PersistOn(const char* action, Attempt attempt) {
        for (;;) {
            if (Cancelled()) return StepOutcome::Cancelled;
            PathError failure = attempt();
            if (failure.error == 0) return StepOutcome::Done;
            if (Cancelled()) return StepOutcome::Cancelled;
            switch (DecideAboutError(ErrorOf(*failure.path, failure.action ? failure.action : action, failure.error))) {
            case ErrorDecision::Retry: continue;
            case ErrorDecision::Skip: return StepOutcome::Failed;
            case ErrorDecision::Cancel: return StepOutcome::Cancelled;
            }
        }
    }
    // A refusal of ours: Skip or Cancel only.
    StepOutcome Refuse(const std::string& path, const char* action, const std::string& reason) {
        OperationError error{path, action, reason, 0, false};
        return DecideAboutError(error) == ErrorDecision::Cancel ? StepOutcome::Cancelled : StepOutcome::Failed;
    }

    // The same item and a folder/file clash are refused; two folders merge;
    // anything else is replaced only when the user agrees.
    ExistingTargetPlan PlanForExistingTarget(const std::string& source, const struct stat& sourceStatus,
                                             const std::string& target, const struct stat& targetStatus,
                                             const char* action);

    // Folders this job made (by device and inode): a copy never walks into them, so a
    // target that lies inside its source however it is reached cannot make it run away.
    void NoteFolderMade(const struct stat& status) { foldersMade_.emplace(status.st_dev, status.st_ino); }
    bool IsFolderMade(const struct stat& status) const { return foldersMade_.count({status.st_dev, status.st_ino}) != 0; }

    // errorNumber kSizeMismatch: the copy's size differs from the original's.
    static OperationError ErrorOf(const std::string& path, const char* action, int errorNumber);
    static constexpr int kSizeMismatch = -1;

private:
    std::set<std::pair<dev_t, ino_t>> foldersMade_;
};

}  // namespace quorvane
