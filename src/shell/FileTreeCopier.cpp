#include "shell/FileTreeCopier.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "shell/CopyNames.h"
#include "shell/ExtendedAttributes.h"
#include "shell/FileContents.h"
#include "shell/RegularFile.h"

namespace quorvane {
namespace {

// The progress window moves and a Cancel is noticed after each chunk: small enough for
// a slow disk to finish one in about a second.
constexpr std::size_t kRangeChunk = 8u << 20;
constexpr std::size_t kBufferSize = 1u << 20;

int LastError() { return errno != 0 ? errno : EIO; }

// Errors of copy_file_range that come from the target's side.
bool IsTargetError(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG || error == EROFS || error == ETXTBSY;
}

// Metadata a file system cannot keep (FAT, some network shares) is not worth failing a copy for.
bool IsMetadataUnsupported(int error) { return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP; }

// The process umask, read without changing it (umask(2) would race with other threads).
mode_t CurrentUmask() {
    static const mode_t mask = [] {
        std::optional<std::string> status = ReadFileContents("/proc/self/status", 1 << 16);
        std::size_t at = status ? status->find("\nUmask:") : std::string::npos;
        if (at == std::string::npos) return mode_t(022);
        return mode_t(std::strtoul(status->c_str() + at + 8, nullptr, 8));
    }();
    return mask;
}

// A file made with the source's mode has it already unless the umask took bits away.
int KeepModeAndTimes(int descriptor, const struct stat& status) {
    mode_t wanted = status.st_mode & 01777;
    if (wanted != (status.st_mode & 0777 & ~CurrentUmask()) && ::fchmod(descriptor, wanted) != 0 &&
        !IsMetadataUnsupported(errno))
        return LastError();
    struct timespec times[2] = {status.st_atim, status.st_mtim};
    if (::futimens(descriptor, times) != 0 && !IsMetadataUnsupported(errno)) return LastError();
    return 0;
}

// A moved folder takes its attributes along (its default ACL among them), set once its contents are in.
int CopyFolderAttributes(int sourceFolderFd, const char* sourceName, const std::string& target) {
    int from = ::openat(sourceFolderFd, sourceName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (from < 0) return LastError();
    int to = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int error = to < 0 ? LastError() : CopyExtendedAttributes(from, to);
    if (to >= 0) ::close(to);
    ::close(from);
    return error;
}

int KeepPathModeAndTimes(const std::string& path, const struct stat& status) {
    if (!S_ISLNK(status.st_mode) && ::chmod(path.c_str(), status.st_mode & 01777) != 0 &&
        !IsMetadataUnsupported(errno))
        return LastError();
    struct timespec times[2] = {status.st_atim, status.st_mtim};
    if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0 && !IsMetadataUnsupported(errno))
        return LastError();
    return 0;
}

}  // namespace

StepOutcome FileTreeCopier::Copy(const std::string& source, const std::string& target) {
    struct stat status;
    StepOutcome found = control_.Persist(source, "copy", [&] { return ::lstat(source.c_str(), &status) == 0 ? 0 : LastError(); });
    if (found != StepOutcome::Done) return found;
    if (S_ISDIR(status.st_mode)) return CopyTree(source, target);
    return CopyEntry(SourceItem::ByPath(source), status, target, nullptr);
}

StepOutcome FileTreeCopier::CopyOver(const std::string& source, const std::string& target) {
    struct stat status;
    StepOutcome found = control_.Persist(source, "copy", [&] { return ::lstat(source.c_str(), &status) == 0 ? 0 : LastError(); });
    if (found != StepOutcome::Done) return found;
    StepOutcome copied = CopyLeafOver(SourceItem::ByPath(source), status, target);
    if (copied == StepOutcome::Done && removeSources_) return RemoveSource(SourceItem::ByPath(source), false);
    return copied;
}

StepOutcome FileTreeCopier::CopyEntry(const SourceItem& source, struct stat sourceStatus, const std::string& target,
                                      bool* created) {
    bool isFolder = S_ISDIR(sourceStatus.st_mode);
    for (;;) {
        if (control_.Cancelled()) return StepOutcome::Cancelled;
        // Exclusive creation finds an existing target without a look first. A new folder stays
        // private until complete and gets its own mode once its contents are in.
        PathError failure = isFolder ? MakeFolder(target) : CreateLeaf(source, sourceStatus, target);
        int error = failure.error;
        if (error == 0) {
            if (isFolder) *created = true;
            if (isFolder || !removeSources_) return StepOutcome::Done;
            return RemoveSource(source, false);
        }
        if (control_.Cancelled()) return StepOutcome::Cancelled;
        if (error == EEXIST) {
            struct stat targetStatus;
            if (::lstat(target.c_str(), &targetStatus) == 0)
                return CopyIntoExisting(source, sourceStatus, target, targetStatus, created);
            continue;  // gone meanwhile: try again
        }
        switch (control_.DecideAboutError(OperationControl::ErrorOf(*failure.path, failure.action, error))) {
        case ErrorDecision::Retry:
            // The source may have changed meanwhile (the size check says so): take it as it is now.
            if (::fstatat(source.folderFd, source.name, &sourceStatus, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISDIR(sourceStatus.st_mode) == isFolder)
                continue;
            return StepOutcome::Failed;
        case ErrorDecision::Skip: return StepOutcome::Failed;
        case ErrorDecision::Cancel: return StepOutcome::Cancelled;
        }
    }
}

StepOutcome FileTreeCopier::CopyIntoExisting(const SourceItem& source, const struct stat& sourceStatus,
                                             const std::string& target, const struct stat& targetStatus, bool* created) {
    ExistingTargetPlan plan = control_.PlanForExistingTarget(source.path, sourceStatus, target, targetStatus, "copy");
    if (plan.action == ExistingTargetPlan::Action::Stop) return plan.outcome;
    if (plan.action == ExistingTargetPlan::Action::Merge) {
        *created = false;
        return StepOutcome::Done;
    }
    StepOutcome copied = CopyLeafOver(source, sourceStatus, target);
    if (copied == StepOutcome::Done && removeSources_) return RemoveSource(source, false);
    return copied;
}

StepOutcome FileTreeCopier::CopyTree(const std::string& source, const std::string& target) {
    treeTarget_ = target;
    treeOutcome_ = StepOutcome::Done;
    folders_.clear();
    WalkOptions options;
    options.crossFileSystems = !removeSources_;  // a copy takes what is mounted inside; a move leaves it
    bool stopped = FileTreeWalker(*this, options).Walk(source) == FileTreeWalker::Result::Stopped;
    // Folders made before a Cancel still get their modes and times.
    for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder)
        if (folder->created) KeepPathModeAndTimes(folder->target, folder->status);
    folders_.clear();
    return stopped ? StepOutcome::Cancelled : treeOutcome_;
}

WalkStep FileTreeCopier::Enter(const WalkEntry& entry) {
    std::string target = folders_.empty() ? treeTarget_ : CopyNames::Join(folders_.back().target, entry.name);
    struct stat status = StatOf(*entry.status);
    SourceItem source{entry.Path(), entry.parentFd, entry.name.data()};
    if (!entry.IsFolder()) return Ended(CopyEntry(source, status, target, nullptr));
    if (entry.mountPoint && removeSources_) return Ended(control_.Refuse(entry.Path(), "move", kMountPointLeft), true);
    // What this job made holds only copies: walking into it would copy them again, without end.
    if (control_.IsFolderMade(status)) return WalkStep::SkipFolder;
    bool created = false;
    StepOutcome started = CopyEntry(source, status, target, &created);
    if (started != StepOutcome::Done) return Ended(started, true);
    folders_.push_back({target, status, created});
    return WalkStep::Continue;
}

WalkStep FileTreeCopier::Leave(const WalkEntry& folder) {
    TreeFolder done = std::move(folders_.back());
    folders_.pop_back();
    return Ended(FinishFolder({folder.Path(), folder.parentFd, folder.name.data()}, done));
}

WalkStep FileTreeCopier::Failed(const WalkFailure& failure) {
    if (control_.Cancelled()) return WalkStep::Stop;
    switch (control_.DecideAboutError(OperationControl::ErrorOf(failure.entry->Path(), "copy", failure.error))) {
    case ErrorDecision::Retry: return WalkStep::Retry;
    case ErrorDecision::Cancel: return WalkStep::Stop;
    case ErrorDecision::Skip: break;
    }
    if (failure.stage == WalkFailure::Stage::Look) return Ended(StepOutcome::Failed);
    folders_.back().outcome = StepOutcome::Failed;
    if (failure.stage == WalkFailure::Stage::Read) return WalkStep::Continue;  // Leave follows
    return Leave(*failure.entry);  // not opened: there is no Leave
}

WalkStep FileTreeCopier::Ended(StepOutcome outcome, bool folderSkipped) {
    if (outcome == StepOutcome::Cancelled) return WalkStep::Stop;
    StepOutcome& worst = folders_.empty() ? treeOutcome_ : folders_.back().outcome;
    if (outcome == StepOutcome::Failed || (outcome == StepOutcome::Skipped && worst == StepOutcome::Done))
        worst = outcome;
    return folderSkipped ? WalkStep::SkipFolder : WalkStep::Continue;
}

StepOutcome FileTreeCopier::FinishFolder(const SourceItem& source, const TreeFolder& folder) {
    StepOutcome outcome = folder.outcome;
    if (folder.created) {
        auto keep = [&] {
            int error = removeSources_ ? CopyFolderAttributes(source.folderFd, source.name, folder.target) : 0;
            return error != 0 ? error : KeepPathModeAndTimes(folder.target, folder.status);
        };
        if (keep() != 0 && outcome == StepOutcome::Done) outcome = control_.Persist(folder.target, "copy", keep);
    }
    if (outcome == StepOutcome::Done && removeSources_) return RemoveSource(source, true);
    return outcome;
}

PathError FileTreeCopier::MakeFolder(const std::string& target) {
    if (::mkdir(target.c_str(), 0700) != 0) return {LastError(), &target, "create"};
    struct stat made;
    if (::lstat(target.c_str(), &made) == 0) control_.NoteFolderMade(made);
    return {0, &target};
}

PathError FileTreeCopier::CreateLeaf(const SourceItem& source, const struct stat& sourceStatus, const std::string& path) {
    targetAction_ = nullptr;
    int error = 0;
    if (S_ISREG(sourceStatus.st_mode))
        error = CopyRegularFile(source, sourceStatus, path);
    else if (S_ISLNK(sourceStatus.st_mode))
        error = CopyLink(source, sourceStatus, path);
    else
        error = CopySpecial(sourceStatus, path);
    if (targetAction_) return {error, &path, targetAction_};
    return {error, &source.path, "copy"};
}

int FileTreeCopier::AtTarget(int error, const char* action) {
    if (error != 0) targetAction_ = action;
    return error;
}

StepOutcome FileTreeCopier::CopyLeaf(const SourceItem& source, const struct stat& sourceStatus,
                                     const std::string& temporary, const std::string& target) {
    return control_.PersistOn("copy", [&] {
        PathError failure = CreateLeaf(source, sourceStatus, temporary);
        if (failure.path == &temporary) failure.path = &target;  // the user knows the target, not our temporary name
        return failure;
    });
}

StepOutcome FileTreeCopier::CopyLeafOver(const SourceItem& source, const struct stat& sourceStatus,
                                         const std::string& target) {
    std::string temporary = TemporaryNameBeside(target);
    StepOutcome copied = CopyLeaf(source, sourceStatus, temporary, target);
    if (copied != StepOutcome::Done) return copied;
    StepOutcome replaced = control_.Persist(target, "copy", [&] {
        return ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : LastError();
    });
    if (replaced != StepOutcome::Done) ::unlink(temporary.c_str());
    return replaced;
}

int FileTreeCopier::CopyRegularFile(const SourceItem& source, const struct stat& sourceStatus,
                                    const std::string& path) {
    // A file swapped for a FIFO or device since it was looked at would block or act: refused
    // as the walker refuses a swapped folder.
    const RegularFile input = OpenRegularFileAt(source.folderFd, source.name, FinalLink::Refuse);
    if (!input.IsOpen()) return input.Error() == kNotRegularFile ? EAGAIN : input.Error();
    // O_EXCL: whatever is at path (appeared meanwhile) is never truncated.
    int output = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, sourceStatus.st_mode & 0777);
    if (output < 0) return AtTarget(LastError(), "create");
    // The progress names the file being copied, not the temporary name a replacing copy takes.
    int error = CopyData(input.Fd(), output, sourceStatus, source.path);
    // A move keeps what the original carried; the original goes away after this.
    if (error == 0 && removeSources_) error = AtTarget(CopyExtendedAttributes(input.Fd(), output), "write");
    if (error == 0) error = AtTarget(KeepModeAndTimes(output, sourceStatus), "write");
    if (::close(output) != 0 && error == 0) error = AtTarget(LastError(), "write");
    if (error != 0) ::unlink(path.c_str());  // ours alone: made with O_EXCL above
    return error;
}

int FileTreeCopier::CopyData(int input, int output, const struct stat& sourceStatus, const std::string& progressPath) {
    std::uint64_t copied = 0;
    int error = 0;
    if (!cloneRefused_ && sourceStatus.st_size > 0) {
        if (::ioctl(output, FICLONE, input) == 0) {
            copied = std::uint64_t(sourceStatus.st_size);
            control_.BytesDone(copied, progressPath);
        } else {
            cloneRefused_ = true;
        }
    }
    expectedSize_ = std::uint64_t(sourceStatus.st_size);
    if (copied == 0) {
        error = rangeRefused_ ? CopyDataByReading(input, output, copied, progressPath) : CopyDataByRange(input, output, copied, progressPath);
        if (error != 0) return error;
    }
    // The size check that a move relies on before it removes the original.
    struct stat outputNow;
    if (::fstat(output, &outputNow) != 0) return AtTarget(LastError(), "write");
    if (std::uint64_t(outputNow.st_size) != copied) return OperationControl::kSizeMismatch;
    // Before a move removes the original the copy must hold the whole of it, also if it grew
    // meanwhile; a file that shrank is copied as it is now.
    struct stat inputNow;
    if ((removeSources_ || copied != expectedSize_) &&
        (::fstat(input, &inputNow) != 0 || std::uint64_t(inputNow.st_size) != copied))
        return OperationControl::kSizeMismatch;
    return 0;
}

int FileTreeCopier::CopyDataByRange(int input, int output, std::uint64_t& copied, const std::string& progressPath) {
    for (;;) {
        // Stopping at the size seen saves a call per file; growth meanwhile shows in the size check.
        if (copied >= expectedSize_) return 0;
        if (control_.Cancelled()) return ECANCELED;
        ssize_t done = ::copy_file_range(input, nullptr, output, nullptr, kRangeChunk, 0);
        if (done < 0) {
            int error = errno;
            if (error == EINTR) continue;
            bool unsupported = error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP ||
                               error == ENOTSUP || error == EBADF;
            if (copied == 0 && unsupported) {
                rangeRefused_ = true;
                return CopyDataByReading(input, output, copied, progressPath);
            }
            return IsTargetError(error) ? AtTarget(error, "write") : error;
        }
        if (done == 0) return 0;
        copied += std::uint64_t(done);
        control_.BytesDone(std::uint64_t(done), progressPath);
    }
}

int FileTreeCopier::CopyDataByReading(int input, int output, std::uint64_t& copied, const std::string& progressPath) {
    if (buffer_.size() < kBufferSize) buffer_.resize(kBufferSize);
    for (;;) {
        if (copied >= expectedSize_) return 0;  // as in CopyDataByRange
        if (control_.Cancelled()) return ECANCELED;
        ssize_t got = ::read(input, buffer_.data(), buffer_.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        if (got == 0) return 0;
        for (ssize_t written = 0; written < got;) {
            ssize_t now = ::write(output, buffer_.data() + written, std::size_t(got - written));
            if (now < 0) {
                if (errno == EINTR) continue;
                return AtTarget(LastError(), "write");
            }
            written += now;
        }
        copied += std::uint64_t(got);
        control_.BytesDone(std::uint64_t(got), progressPath);
    }
}

int FileTreeCopier::CopyLink(const SourceItem& source, const struct stat& sourceStatus, const std::string& path) {
    std::string text(std::size_t(std::max<off_t>(sourceStatus.st_size, 64)) + 1, '\0');
    for (;;) {
        ssize_t length = ::readlinkat(source.folderFd, source.name, text.data(), text.size());
        if (length < 0) return LastError();
        if (std::size_t(length) < text.size()) {
            text.resize(std::size_t(length));
            break;
        }
        text.resize(text.size() * 2);  // changed meanwhile: read again with room
    }
    if (::symlink(text.c_str(), path.c_str()) != 0) return AtTarget(LastError(), "create");
    int error = KeepPathModeAndTimes(path, sourceStatus);
    if (error != 0) ::unlink(path.c_str());
    return AtTarget(error, "write");
}

int FileTreeCopier::CopySpecial(const struct stat& sourceStatus, const std::string& path) {
    if (::mknod(path.c_str(), sourceStatus.st_mode, sourceStatus.st_rdev) != 0) return AtTarget(LastError(), "create");
    int error = KeepPathModeAndTimes(path, sourceStatus);
    if (error != 0) ::unlink(path.c_str());
    return AtTarget(error, "write");
}

StepOutcome FileTreeCopier::RemoveSource(const SourceItem& source, bool isFolder) {
    return control_.Persist(source.path, "move", [&] {
        return ::unlinkat(source.folderFd, source.name, isFolder ? AT_REMOVEDIR : 0) == 0 ? 0 : LastError();
    });
}

std::string FileTreeCopier::TemporaryNameBeside(const std::string& target) {
    std::string name = CopyNames::TemporaryName(CopyNames::BaseName(target), ++temporaryCounter_);
    return CopyNames::Join(CopyNames::ParentOf(target), name);
}

}  // namespace quorvane
