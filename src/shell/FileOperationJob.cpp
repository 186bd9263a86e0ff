/*
 * Runs one file operation request item by item, calling on the copier, mover, remover, trash and
 * archive helpers, and reporting progress and questions to a listener. For copies and moves, Run
 * first measures the byte total. Then, for each source, it checks for a cancel, runs RunItem,
 * counts failures and skips, shrinks the total for unfinished items and records what arrived. The
 * job itself is the OperationControl the helpers call back into. DecideOverwrite and
 * DecideAboutError turn listener answers into decisions and remember "to all" answers for the rest
 * of the job. Extraction bypasses the loop and hands every source to ArchiveExtractor at once.
 */
#include "shell/FileOperationJob.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "shell/ArchiveExtractor.h"
#include "shell/CopyNames.h"
#include "shell/FileTreeCopier.h"
#include "shell/FileTreeMover.h"
#include "shell/FileTreeWalker.h"
#include "shell/FolderWithin.h"
#include "shell/FileTreeRemover.h"
#include "shell/TrashOperations.h"

namespace quorvane {
namespace {

int LastError() { return errno != 0 ? errno : EIO; }

// Caps the numbered names CopyTargetPath tries, so a folder full of numbered copies cannot make it
// loop without end.
constexpr int kMostCopyNames = 10000;

// Sums the sizes of the regular files of a tree, as a copy will carry them.
class TreeBytes : public FileTreeSink {
public:
    explicit TreeBytes(const OperationControl& control) : control_(control) {}
    WalkStep Enter(const WalkEntry& entry) override {
        // Only regular files add bytes; folders, links and devices count nothing.
        if (S_ISREG(entry.status->stx_mode)) bytes += entry.status->stx_size;
        return WalkStep::Continue;
    }
    WalkStep Failed(const WalkFailure&) override { return WalkStep::Continue; }  // the copy will say
    bool Cancelled() override { return control_.Cancelled(); }

    std::uint64_t bytes = 0;

private:
    const OperationControl& control_;
};

// The bytes a copy or move carries of each source. A copy measures its folders
// first (as the copy will walk them, mounted file systems included); a move does
// not, as most moves only rename: with a folder among its sources, none.
std::vector<std::uint64_t> BytesOfSources(const std::vector<std::string>& sources, FileOperationKind kind,
                                          const OperationControl& control) {
    std::vector<std::uint64_t> sizes;
    for (const std::string& source : sources) {
        struct stat status;
        // lstat does not follow links, so a link to a folder counts as a zero-byte item, not as
        // the tree it points to.
        bool known = ::lstat(source.c_str(), &status) == 0;
        if (known && S_ISDIR(status.st_mode)) {
            // A move with any folder among its sources gets an empty vector. Run then keeps
            // bytesTotal at 0 and never calls LeaveOutOfTotal.
            if (kind != FileOperationKind::Copy) return {};
            TreeBytes tree(control);
            WalkOptions options;
            options.crossFileSystems = true;
            FileTreeWalker(tree, options).Walk(source);
            sizes.push_back(tree.bytes);
            continue;
        }
        // A source that cannot be stated, or is not a regular file, counts 0 bytes but keeps its
        // slot, so indices still match request_.sources.
        sizes.push_back(known && S_ISREG(status.st_mode) ? std::uint64_t(status.st_size) : 0);
    }
    return sizes;
}

}  // namespace

OperationError OperationControl::ErrorOf(const std::string& path, const char* action, int errorNumber) {
    // kSizeMismatch gets its own message instead of strerror's, with error number 0, and still
    // allows a retry.
    if (errorNumber == kSizeMismatch)
        return {path, action, "The copy's size differs from the original's; was it changed meanwhile?", 0, true};
    return {path, action, std::strerror(errorNumber), errorNumber, true};
}

ExistingTargetPlan OperationControl::PlanForExistingTarget(const std::string& source, const struct stat& sourceStatus,
                                                          const std::string& target, const struct stat& targetStatus,
                                                          const char* action) {
    using Action = ExistingTargetPlan::Action;
    // The same device and inode means the target is the source itself, for example through a hard
    // link, so replacing it would destroy the original.
    if (sourceStatus.st_dev == targetStatus.st_dev && sourceStatus.st_ino == targetStatus.st_ino)
        return {Action::Stop, Refuse(source, action, "The source and the target are the same item")};
    bool sourceIsFolder = S_ISDIR(sourceStatus.st_mode), targetIsFolder = S_ISDIR(targetStatus.st_mode);
    // Two folders merge. A folder against a file is refused, and the error names the target that
    // is in the way.
    if (sourceIsFolder && targetIsFolder) return {Action::Merge};
    if (sourceIsFolder != targetIsFolder)
        return {Action::Stop, Refuse(target, action,
                                     targetIsFolder ? "A folder of that name is in the way" : "A file of that name is in the way")};
    // Only a file against a file reaches the overwrite question, which carries both sizes and both
    // modification times in seconds.
    OverwriteQuestion question{source, target, std::uint64_t(sourceStatus.st_size), std::uint64_t(targetStatus.st_size),
                               sourceStatus.st_mtim.tv_sec, targetStatus.st_mtim.tv_sec};
    switch (DecideOverwrite(question)) {
    case OverwriteDecision::Skip: return {Action::Stop, StepOutcome::Skipped};
    case OverwriteDecision::Cancel: return {Action::Stop, StepOutcome::Cancelled};
    case OverwriteDecision::Overwrite: break;
    }
    return {Action::Replace};
}

FileOperationJob::FileOperationJob(FileOperationRequest request, FileOperationListener& listener)
    : request_(std::move(request)), listener_(listener) {
    // itemsTotal counts the top-level sources, not the files inside folders.
    progress_.itemsTotal = request_.sources.size();
}

FileOperationResult FileOperationJob::Run() {
    if (request_.kind == FileOperationKind::ExtractFromArchive) return RunExtraction();
    FileOperationResult result;
    if (request_.kind == FileOperationKind::Copy || request_.kind == FileOperationKind::Move) {
        // The job itself serves as the control, so a cancel also stops the measuring walk.
        sourceBytes_ = BytesOfSources(request_.sources, request_.kind, *this);
        for (std::uint64_t bytes : sourceBytes_) progress_.bytesTotal += bytes;
    }
    for (std::size_t index = 0; index < request_.sources.size(); ++index) {
        // This check runs before each item, so a cancel takes effect between items as well as
        // inside them.
        if (Cancelled()) {
            result.cancelled = true;
            break;
        }
        progress_.currentPath = request_.sources[index];
        listener_.Progress(progress_);
        std::string arrivedPath;
        std::uint64_t bytesBefore = progress_.bytesDone;
        StepOutcome outcome = RunItem(index, arrivedPath);
        // For example, a 100-byte item skipped after 30 bytes went lowers bytesTotal by 70.
        if (outcome != StepOutcome::Done && !sourceBytes_.empty())
            LeaveOutOfTotal(sourceBytes_[index], progress_.bytesDone - bytesBefore);
        if (outcome == StepOutcome::Cancelled) {
            result.cancelled = true;
            break;
        }
        if (outcome == StepOutcome::Failed) ++result.failed;
        if (outcome == StepOutcome::Skipped) ++result.skipped;
        // A folder copied only in part still arrived: what came shows in the target.
        struct stat status;
        // The lstat keeps out a target that a failed step never created.
        if (!arrivedPath.empty() && ::lstat(arrivedPath.c_str(), &status) == 0) {
            if (outcome == StepOutcome::Done || S_ISDIR(status.st_mode)) {
                result.arrivedPaths.push_back(arrivedPath);
                result.arrivedNames.push_back(CopyNames::BaseName(arrivedPath));
            }
        }
        ++progress_.itemsDone;
        listener_.Progress(progress_);
    }
    return result;
}

FileOperationResult FileOperationJob::RunExtraction() {
    // Bytes are totalled over all archives at once. itemsDone is set to full at the end whatever
    // the outcome.
    progress_.bytesTotal = ArchiveExtractor::BytesOf(request_.sources);
    listener_.Progress(progress_);
    ArchiveExtractor::Result extracted = ArchiveExtractor(*this).Extract(request_.sources, request_.targetFolder);
    FileOperationResult result;
    // A cancel that the extractor itself did not report still shows up through Cancelled().
    result.cancelled = extracted.cancelled || Cancelled();
    result.failed = extracted.failed;
    result.skipped = extracted.skipped;
    result.arrivedPaths = std::move(extracted.arrivedPaths);
    for (const std::string& path : result.arrivedPaths) result.arrivedNames.push_back(CopyNames::BaseName(path));
    progress_.itemsDone = progress_.itemsTotal;
    listener_.Progress(progress_);
    return result;
}

// std::min keeps bytesTotal from wrapping below zero when the total is already smaller than the
// gap.
void FileOperationJob::LeaveOutOfTotal(std::uint64_t expected, std::uint64_t carried) {
    // Of an item skipped or failed only the bytes that went count, so the bar still ends full.
    if (expected > carried) progress_.bytesTotal -= std::min(progress_.bytesTotal, expected - carried);
}

StepOutcome FileOperationJob::RunItem(std::size_t index, std::string& arrivedPath) {
    // Every step works on the source without its trailing slash. The target name is this index's
    // name from the request when given and nonempty, else the source's base name.
    std::string source = CopyNames::WithoutTrailingSlash(request_.sources[index]);
    std::string name = index < request_.targetNames.size() && !request_.targetNames[index].empty()
                           ? request_.targetNames[index]
                           : CopyNames::BaseName(source);
    switch (request_.kind) {
    case FileOperationKind::Copy: return CopyItem(source, name, arrivedPath);
    case FileOperationKind::Move: return MoveItem(source, name, arrivedPath);
    // Trash, purge and restore do not use the name. Restore reports where the item went through
    // arrivedPath.
    case FileOperationKind::Trash: return trash_.MoveToTrash(source);
    case FileOperationKind::Delete: return FileTreeRemover(*this).Remove(source);
    case FileOperationKind::PurgeFromTrash: return trash_.Purge(source);
    case FileOperationKind::RestoreFromTrash: return trash_.Restore(source, arrivedPath);
    case FileOperationKind::ExtractFromArchive: break;  // all at once in RunExtraction
    }
    // Reached only for ExtractFromArchive, which Run never sends here.
    return StepOutcome::Failed;
}

StepOutcome FileOperationJob::CopyItem(const std::string& source, const std::string& name, std::string& arrivedPath) {
    struct stat status;
    StepOutcome found = Persist(source, "copy", [&] { return ::lstat(source.c_str(), &status) == 0 ? 0 : LastError(); });
    if (found != StepOutcome::Done) return found;
    bool isFolder = S_ISDIR(status.st_mode);
    // The refusal is judged from the source folder's stat: the target folder must not lie inside
    // it.
    if (isFolder && FolderLiesWithin(request_.targetFolder, status))
        return Refuse(source, "copy", "A folder cannot be copied into itself");
    std::string target = CopyTargetPath(source, name, isFolder);
    StepOutcome outcome = FileTreeCopier(*this, false).Copy(source, target);
    // arrivedPath is set whatever the outcome; Run checks later whether anything is actually
    // there.
    arrivedPath = target;
    return outcome;
}

StepOutcome FileOperationJob::MoveItem(const std::string& source, const std::string& name, std::string& arrivedPath) {
    struct stat status;
    StepOutcome found = Persist(source, "move", [&] { return ::lstat(source.c_str(), &status) == 0 ? 0 : LastError(); });
    if (found != StepOutcome::Done) return found;
    if (S_ISDIR(status.st_mode) && FolderLiesWithin(request_.targetFolder, status))
        return Refuse(source, "move", "A folder cannot be moved into itself");
    std::string target = CopyNames::Join(request_.targetFolder, name);
    // A move onto the very same path is refused before FileTreeMover runs.
    if (target == source) return Refuse(source, "move", "The source and the target are the same item");
    StepOutcome outcome = FileTreeMover(*this).Move(source, target);
    arrivedPath = target;
    return outcome;
}

std::string FileOperationJob::CopyTargetPath(const std::string& source, const std::string& name, bool isFolder) {
    std::string target = CopyNames::Join(request_.targetFolder, name);
    struct stat sourceStatus, targetStatus;
    // When nothing can be stated at the target path, the plain name is used.
    if (::lstat(target.c_str(), &targetStatus) != 0) return target;
    bool ontoItself = ::lstat(source.c_str(), &sourceStatus) == 0 && sourceStatus.st_dev == targetStatus.st_dev &&
                      sourceStatus.st_ino == targetStatus.st_ino;
    // Without renameOnCollision, an existing target keeps its name and the copier decides to
    // merge, replace or refuse. A copy onto itself always takes a numbered name.
    if (!request_.renameOnCollision && !ontoItself) return target;
    for (int attempt = 1; attempt <= kMostCopyNames; ++attempt) {
        std::string candidate = CopyNames::Join(request_.targetFolder, CopyNames::CollisionName(name, attempt, isFolder));
        // The first numbered name whose lstat fails with ENOENT is used. Any other lstat error
        // moves on to the next number.
        if (::lstat(candidate.c_str(), &targetStatus) != 0 && errno == ENOENT) return candidate;
    }
    return target;  // the copier then refuses the same item
}

OverwriteDecision FileOperationJob::DecideOverwrite(const OverwriteQuestion& question) {
    // Without confirmation, or after YesToAll, every existing file is replaced. NoToAll then skips
    // each later collision without asking.
    if (!request_.askConfirmation || overwriteAll_) return OverwriteDecision::Overwrite;
    if (skipAll_) return OverwriteDecision::Skip;
    switch (listener_.AskOverwrite(question)) {
    case OperationAnswer::YesToAll: overwriteAll_ = true; [[fallthrough]];
    case OperationAnswer::Yes: return OverwriteDecision::Overwrite;
    case OperationAnswer::NoToAll: skipAll_ = true; [[fallthrough]];
    case OperationAnswer::No: return OverwriteDecision::Skip;
    // Any other answer cancels the whole job.
    default: Cancel(); return OverwriteDecision::Cancel;
    }
}

ErrorDecision FileOperationJob::DecideAboutError(const OperationError& error) {
    // After a cancel, no further questions are asked.
    if (Cancelled()) return ErrorDecision::Cancel;
    switch (listener_.AskAboutError(error)) {
    case OperationAnswer::Retry:
        // Retry is honoured only when the error says retrying makes sense; otherwise it acts as
        // Skip.
        if (error.retryMakesSense) return ErrorDecision::Retry;
        [[fallthrough]];
    case OperationAnswer::Skip: return ErrorDecision::Skip;
    default: Cancel(); return ErrorDecision::Cancel;
    }
}

void FileOperationJob::BytesDone(std::uint64_t bytes, const std::string& path) {
    // bytes is the amount carried since the last call, added to the running total.
    progress_.bytesDone += bytes;
    progress_.currentPath = path;
    listener_.Progress(progress_);
}

}  // namespace quorvane
