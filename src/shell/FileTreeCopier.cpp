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
#include "shell/FileContents.h"
#include "shell/FolderNames.h"

namespace quorvane {
namespace {

// The progress window moves and a Cancel is noticed after each chunk: small enough for
// a slow disk to finish one in about a second.
constexpr std::size_t kRangeChunk = 8u << 20;
constexpr std::size_t kBufferSize = 1u << 20;
constexpr std::size_t kLongestTemporaryStem = 200;

int LastError() { return errno != 0 ? errno : EIO; }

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
    return CopyEntry(source, status, target);
}

StepOutcome FileTreeCopier::CopyOver(const std::string& source, const std::string& target) {
    struct stat status;
    StepOutcome found = control_.Persist(source, "copy", [&] { return ::lstat(source.c_str(), &status) == 0 ? 0 : LastError(); });
    if (found != StepOutcome::Done) return found;
    StepOutcome copied = CopyLeafOver(source, status, target);
    if (copied == StepOutcome::Done && removeSources_) return RemoveSource(source, false);
    return copied;
}

StepOutcome FileTreeCopier::CopyEntry(const std::string& source, struct stat sourceStatus, const std::string& target) {
    bool isFolder = S_ISDIR(sourceStatus.st_mode);
    for (;;) {
        if (control_.Cancelled()) return StepOutcome::Cancelled;
        // Exclusive creation finds an existing target without a look first. A new folder stays
        // private until complete and gets its own mode once its contents are in.
        int error = isFolder ? (::mkdir(target.c_str(), 0700) == 0 ? 0 : LastError()) : CreateLeaf(source, sourceStatus, target);
        if (error == 0) {
            if (isFolder) return CopyFolder(source, sourceStatus, target, true);
            return removeSources_ ? RemoveSource(source, false) : StepOutcome::Done;
        }
        if (control_.Cancelled()) return StepOutcome::Cancelled;
        if (error == EEXIST) {
            struct stat targetStatus;
            if (::lstat(target.c_str(), &targetStatus) == 0)
                return CopyIntoExisting(source, sourceStatus, target, targetStatus);
            continue;  // gone meanwhile: try again
        }
        switch (control_.DecideAboutError(OperationControl::ErrorOf(isFolder ? target : source, "copy", error))) {
        case ErrorDecision::Retry:
            // The source may have changed meanwhile (the size check says so): take it as it is now.
            if (::lstat(source.c_str(), &sourceStatus) == 0 && S_ISDIR(sourceStatus.st_mode) == isFolder) continue;
            return StepOutcome::Failed;
        case ErrorDecision::Skip: return StepOutcome::Failed;
        case ErrorDecision::Cancel: return StepOutcome::Cancelled;
        }
    }
}

StepOutcome FileTreeCopier::CopyIntoExisting(const std::string& source, const struct stat& sourceStatus,
                                             const std::string& target, const struct stat& targetStatus) {
    ExistingTargetPlan plan = control_.PlanForExistingTarget(source, sourceStatus, target, targetStatus, "copy");
    if (plan.action == ExistingTargetPlan::Action::Stop) return plan.outcome;
    if (plan.action == ExistingTargetPlan::Action::Merge) return CopyFolder(source, sourceStatus, target, false);
    StepOutcome copied = CopyLeafOver(source, sourceStatus, target);
    if (copied == StepOutcome::Done && removeSources_) return RemoveSource(source, false);
    return copied;
}

StepOutcome FileTreeCopier::CopyFolder(const std::string& source, const struct stat& sourceStatus,
                                       const std::string& target, bool created) {
    StepOutcome outcome = CopyFolderEntries(source, target);
    if (created) {
        int error = KeepPathModeAndTimes(target, sourceStatus);
        if (error != 0 && outcome == StepOutcome::Done)
            outcome = control_.Persist(target, "copy", [&] { return KeepPathModeAndTimes(target, sourceStatus); });
    }
    if (outcome == StepOutcome::Done && removeSources_) return RemoveSource(source, true);
    return outcome;
}

StepOutcome FileTreeCopier::CopyFolderEntries(const std::string& source, const std::string& target) {
    std::vector<std::string> names;
    StepOutcome listed = control_.Persist(source, "copy", [&] { return ReadFolderNames(source, names); });
    if (listed != StepOutcome::Done) return listed;
    StepOutcome worst = StepOutcome::Done;
    for (const std::string& name : names) {
        std::string child = CopyNames::Join(source, name);
        StepOutcome outcome = Copy(child, CopyNames::Join(target, name));
        if (outcome == StepOutcome::Cancelled) return outcome;
        if (outcome == StepOutcome::Failed || (outcome == StepOutcome::Skipped && worst == StepOutcome::Done))
            worst = outcome;
    }
    return worst;
}

int FileTreeCopier::CreateLeaf(const std::string& source, const struct stat& sourceStatus, const std::string& path) {
    if (S_ISREG(sourceStatus.st_mode)) return CopyRegularFile(source, sourceStatus, path);
    if (S_ISLNK(sourceStatus.st_mode)) return CopyLink(source, sourceStatus, path);
    return CopySpecial(sourceStatus, path);
}

StepOutcome FileTreeCopier::CopyLeaf(const std::string& source, const struct stat& sourceStatus,
                                     const std::string& path) {
    return control_.Persist(source, "copy", [&] { return CreateLeaf(source, sourceStatus, path); });
}

StepOutcome FileTreeCopier::CopyLeafOver(const std::string& source, const struct stat& sourceStatus,
                                         const std::string& target) {
    std::string temporary = TemporaryNameBeside(target);
    StepOutcome copied = CopyLeaf(source, sourceStatus, temporary);
    if (copied != StepOutcome::Done) return copied;
    StepOutcome replaced = control_.Persist(target, "copy", [&] {
        return ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : LastError();
    });
    if (replaced != StepOutcome::Done) ::unlink(temporary.c_str());
    return replaced;
}

int FileTreeCopier::CopyRegularFile(const std::string& source, const struct stat& sourceStatus,
                                    const std::string& path) {
    int input = ::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (input < 0) return LastError();
    // O_EXCL: whatever is at path (appeared meanwhile) is never truncated.
    int output = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, sourceStatus.st_mode & 0777);
    if (output < 0) {
        int error = LastError();
        ::close(input);
        return error;
    }
    // The progress names the file being copied, not the temporary name a replacing copy takes.
    int error = CopyData(input, output, sourceStatus, source);
    if (error == 0) error = KeepModeAndTimes(output, sourceStatus);
    if (::close(output) != 0 && error == 0) error = LastError();
    ::close(input);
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
    if (::fstat(output, &outputNow) != 0) return LastError();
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
            return error;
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
                return LastError();
            }
            written += now;
        }
        copied += std::uint64_t(got);
        control_.BytesDone(std::uint64_t(got), progressPath);
    }
}

int FileTreeCopier::CopyLink(const std::string& source, const struct stat& sourceStatus, const std::string& path) {
    std::string text(std::size_t(std::max<off_t>(sourceStatus.st_size, 64)) + 1, '\0');
    for (;;) {
        ssize_t length = ::readlink(source.c_str(), text.data(), text.size());
        if (length < 0) return LastError();
        if (std::size_t(length) < text.size()) {
            text.resize(std::size_t(length));
            break;
        }
        text.resize(text.size() * 2);  // changed meanwhile: read again with room
    }
    if (::symlink(text.c_str(), path.c_str()) != 0) return LastError();
    int error = KeepPathModeAndTimes(path, sourceStatus);
    if (error != 0) ::unlink(path.c_str());
    return error;
}

int FileTreeCopier::CopySpecial(const struct stat& sourceStatus, const std::string& path) {
    if (::mknod(path.c_str(), sourceStatus.st_mode, sourceStatus.st_rdev) != 0) return LastError();
    int error = KeepPathModeAndTimes(path, sourceStatus);
    if (error != 0) ::unlink(path.c_str());
    return error;
}

StepOutcome FileTreeCopier::RemoveSource(const std::string& source, bool isFolder) {
    return control_.Persist(source, "move", [&] {
        return (isFolder ? ::rmdir(source.c_str()) : ::unlink(source.c_str())) == 0 ? 0 : LastError();
    });
}

std::string FileTreeCopier::TemporaryNameBeside(const std::string& target) {
    std::string stem = CopyNames::BaseName(target).substr(0, kLongestTemporaryStem);
    std::string name = "." + stem + ".quorvane-" + std::to_string(::getpid()) + "-" + std::to_string(++temporaryCounter_);
    return CopyNames::Join(CopyNames::ParentOf(target), name);
}

}  // namespace quorvane
