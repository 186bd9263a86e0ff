/*
 * Extracts the chosen members of one folder of one archive into a target folder, in a single
 * libarchive pass. Extract calls Prepare, which checks that the sources share one archive folder,
 * opens the target and checks free space. ReadArchive then walks the headers and sends each
 * covered member through ExtractEntry to a handler for its type. FinishFolders afterwards applies
 * the modes and times it recorded. The handlers share the root descriptor, a cached parent
 * descriptor, the lists of folders and files made, the failed folders and the space budget. Header
 * order matters: a hard link needs its file made earlier, and a failed folder blocks the members
 * after it.
 */
#include "shell/ArchiveExtractor.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <linux/openat2.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "shell/ArchiveListingCache.h"
#include "shell/ArchiveMemberStream.h"
#include "shell/CopyNames.h"
#include "shell/FileSystemFolderProvider.h"
#include "shell/RegularFile.h"

namespace quorvane {
namespace {

// Each archive_read_data call fills at most 64 KiB.
constexpr std::size_t kDataBlock = 1 << 16;
// Mode 04755 from a header becomes 0755.
constexpr std::uint32_t kPermissionBits = 0777;  // set-user-ID, set-group-ID and sticky bits never come along

// Member paths are relative: the parent of a top-level one is "".
std::string ParentOf(const std::string& path) { return CopyNames::ParentOf(path); }

// A link made at relative (inside the target) to target stays inside however it is
// followed: not absolute, ".." only at its start and no deeper than the link's own folder.
// Links made before are held to the same rule, so following them stays inside too.
bool LinkStaysInside(const std::string& relative, const std::string& target) {
    // Empty and absolute targets are refused outright.
    if (target.empty() || target[0] == '/') return false;
    // The slashes in relative count the folders between the link and the target root. For "a/b/l"
    // that is two, so at most two leading ".." are allowed.
    long depth = static_cast<long>(std::count(relative.begin(), relative.end(), '/'));
    bool leading = true;
    std::size_t start = 0;
    // The loop runs while start <= size so that the part after the last slash is examined too.
    // Once start passes the end, the loop stops.
    while (start <= target.size()) {
        std::size_t end = std::min(target.find('/', start), target.size());
        std::string_view part(target.data() + start, end - start);
        start = end + 1;
        // Doubled or trailing slashes and "." parts leave the depth unchanged.
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // A ".." after a named part is refused even where it would land inside. For relative
            // "a/l", the target "../b" passes (depth 1 to 0), while "../../b" drops below 0 and
            // fails.
            if (!leading || --depth < 0) return false;
        } else {
            leading = false;
        }
    }
    return true;
}

std::uint32_t ModeOf(archive_entry* entry, std::uint32_t fallback) {
    std::uint32_t mode = archive_entry_perm(entry) & kPermissionBits;
    // A header with no permission bits gets the caller's default instead of mode 0.
    return mode != 0 ? mode : fallback;
}

void TimesOf(archive_entry* entry, struct timespec times[2]) {
    // UTIME_OMIT leaves a time untouched where the header lacks it.
    times[0] = {0, UTIME_OMIT};
    times[1] = {0, UTIME_OMIT};
    if (archive_entry_atime_is_set(entry)) times[0] = {archive_entry_atime(entry), archive_entry_atime_nsec(entry)};
    if (archive_entry_mtime_is_set(entry)) times[1] = {archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)};
}

}  // namespace

// What the copy takes: the chosen members of one folder of one archive.
struct ArchiveExtractor::Selection {
    std::string archivePath;
    std::string folder;  // member path of the folder holding the chosen items, "" for the top
    std::set<std::string> chosen;
    std::shared_ptr<const ArchiveListing> listing;
    std::string target;

    // A path is covered when it or any of its ancestors was chosen. With "d/e" chosen, "d/e/f"
    // matches on its second step.
    bool Covers(const std::string& path) const {
        for (std::string each = path; !each.empty(); each = ParentOf(each))
            if (chosen.count(each)) return true;
        return false;
    }
    // This drops the folder and its slash, so folder "docs" turns "docs/a/b" into "a/b". The path
    // must lie below folder, which Covers ensures before this is called.
    std::string Relative(const std::string& path) const { return folder.empty() ? path : path.substr(folder.size() + 1); }
};

ArchiveExtractor::ArchiveExtractor(OperationControl& control) : control_(control) {}

ArchiveExtractor::~ArchiveExtractor() = default;

// Sums the sizes of the members listing->Below gives for each source. A source that does not
// split, or whose listing cannot be had, adds nothing.
std::uint64_t ArchiveExtractor::BytesOf(const std::vector<std::string>& sources) {
    std::uint64_t bytes = 0;
    for (const std::string& source : sources) {
        std::optional<ArchiveLocation> split = SplitArchiveLocation(source);
        std::shared_ptr<const ArchiveListing> listing = split ? ArchiveListingCache::Get(split->archivePath) : nullptr;
        if (!listing) continue;
        for (const ArchiveMember* member : listing->Below(split->memberPath)) bytes += member->size;
    }
    return bytes;
}

ArchiveExtractor::Result ArchiveExtractor::Extract(const std::vector<std::string>& sources,
                                                   const std::string& targetFolder) {
    result_ = {};
    if (Prepare(sources, targetFolder)) {
        ReadArchive();
        FinishFolders();
        // Any chosen item now present at its target path is reported as arrived, including one
        // left in place by a Skip. The final link is not followed.
        for (const std::string& chosen : selection_->chosen) {
            std::string relative = selection_->Relative(chosen);
            struct stat status;
            if (::fstatat(root_.get(), relative.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
                result_.arrivedPaths.push_back(TargetPath(relative));
        }
    }
    return result_;
}

// The first source fixes the archive and the folder. Every later one must share both. A source
// naming the archive itself (empty member path) is refused.
bool ArchiveExtractor::Prepare(const std::vector<std::string>& sources, const std::string& targetFolder) {
    selection_ = std::make_unique<Selection>();
    selection_->target = targetFolder;
    for (const std::string& source : sources) {
        std::optional<ArchiveLocation> split = SplitArchiveLocation(source);
        bool sameFolder = split && !split->memberPath.empty() &&
                          (selection_->chosen.empty() || (split->archivePath == selection_->archivePath &&
                                                          ParentOf(split->memberPath) == selection_->folder));
        if (!sameFolder) {
            Count(control_.Refuse(source, "copy", "The item is not in the archive folder being copied from"));
            return false;
        }
        selection_->archivePath = split->archivePath;
        selection_->folder = ParentOf(split->memberPath);
        selection_->chosen.insert(split->memberPath);
    }
    // With no sources the copy ends with nothing counted.
    if (selection_->chosen.empty()) return false;
    selection_->listing = ArchiveListingCache::Get(selection_->archivePath);
    if (!selection_->listing || !selection_->listing->isArchive) {
        Count(control_.Refuse(selection_->archivePath, "copy", "The archive cannot be read"));
        return false;
    }
    // Every later open, write and link is made relative to this descriptor.
    root_.reset(::open(targetFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root_.get() < 0) {
        Count(control_.Refuse(targetFolder, "copy", std::strerror(errno)));
        return false;
    }
    // The claim is compared with f_bavail times f_frsize, and the remainder becomes the budget for
    // members whose headers give no size. Where fstatvfs fails, no check is made and spaceLeft_ is
    // not set here.
    std::uint64_t claimed = BytesOf(sources);
    struct statvfs space;
    if (::fstatvfs(root_.get(), &space) == 0) {
        std::uint64_t free = std::uint64_t(space.f_bavail) * space.f_frsize;
        if (claimed > free) {
            Count(control_.Refuse(targetFolder, "copy", kNotEnoughSpace));
            return false;
        }
        spaceLeft_ = free - claimed;
    }
    return true;
}

void ArchiveExtractor::ReadArchive() {
    // The archive path's final link is followed when it is opened.
    RegularFile file = OpenRegularFile(selection_->archivePath, FinalLink::Follow);
    reader_ = file.IsOpen() ? NewArchiveReader() : nullptr;
    if (!reader_ || archive_read_open_fd(reader_, file.Fd(), kArchiveReadBlock) != ARCHIVE_OK) {
        Count(control_.Refuse(selection_->archivePath, "copy", "The archive cannot be read"));
        if (reader_) archive_read_free(reader_);
        reader_ = nullptr;
        return;
    }
    archive_entry* entry = nullptr;
    // After a damaged member the archive cannot be read on: that member said so.
    while (!result_.cancelled && !archiveFailed_) {
        if (control_.Cancelled()) {
            result_.cancelled = true;
            break;
        }
        int status = archive_read_next_header(reader_, &entry);
        if (status == ARCHIVE_EOF) break;
        // A header that comes with ARCHIVE_WARN is still used. Anything worse ends the pass with
        // one refusal.
        if (status < ARCHIVE_WARN) {
            const char* text = archive_error_string(reader_);
            Count(control_.Refuse(selection_->archivePath, "copy",
                                  std::string(kDamaged) + (text ? std::string(": ") + text : std::string())));
            break;
        }
        // A member for which SafeMemberPath gives no value is passed over.
        std::optional<std::string> path = SafeMemberPath(StoredPathOf(entry));
        if (path && selection_->Covers(*path)) ExtractEntry(entry, *path);
    }
    archive_read_free(reader_);
    reader_ = nullptr;
}

void ArchiveExtractor::ExtractEntry(archive_entry* entry, const std::string& memberPath) {
    std::string relative = selection_->Relative(memberPath);
    // The refusal was already reported for the failed folder, so each member below it is dropped
    // silently.
    for (std::string folder = ParentOf(relative); !folder.empty(); folder = ParentOf(folder))
        if (failedFolders_.count(folder)) return;  // said once for the folder
    switch (MemberTypeOf(entry)) {
    case ArchiveMember::Type::Folder: Count(ExtractFolder(entry, relative)); break;
    case ArchiveMember::Type::File:
        // Encrypted file data is refused rather than read.
        Count(archive_entry_is_data_encrypted(entry) ? Refuse(relative, ArchiveMemberStream::kEncryptedText)
                                                     : ExtractFile(entry, relative));
        break;
    case ArchiveMember::Type::SymbolicLink: Count(ExtractSymbolicLink(entry, relative)); break;
    case ArchiveMember::Type::HardLink: {
        const char* stored = archive_entry_hardlink(entry);
        // A missing or rejected link target becomes "", which ExtractHardLink refuses.
        Count(ExtractHardLink(stored ? SafeMemberPath(stored).value_or(std::string()) : std::string(), relative));
        break;
    }
    case ArchiveMember::Type::Other: Count(Refuse(relative, kNotCopiedKind)); break;
    }
}

StepOutcome ArchiveExtractor::ExtractFolder(archive_entry* entry, const std::string& relative) {
    // ENOTDIR and ELOOP come from a no-follow open meeting a file or a link on the way.
    int fd = OpenFolder(relative, true);
    if (fd < 0) {
        int error = errno;
        failedFolders_.insert(relative);
        return Refuse(relative, error == ENOTDIR || error == ELOOP ? "A file of that name is in the way"
                                                                   : std::strerror(error));
    }
    ::close(fd);
    // Only a folder this copy made gets the member's mode (default 0755) and times. A folder that
    // already existed keeps its own.
    auto made = std::find_if(madeFolders_.begin(), madeFolders_.end(),
                             [&](const MadeFolder& folder) { return folder.path == relative; });
    if (made != madeFolders_.end()) {
        made->mode = ModeOf(entry, 0755);
        made->fromMember = true;
        TimesOf(entry, made->times);
    }
    return StepOutcome::Done;
}

// The folder at relative below root in one call, through no link and never above root;
// -1 (errno set) where it is missing or the kernel has no openat2.
static int OpenFolderBeneath(int root, const std::string& relative) {
    // RESOLVE_BENEATH and RESOLVE_NO_SYMLINKS make the kernel refuse any ".." above root and any
    // link on the path.
    struct open_how how {};
    how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    return static_cast<int>(::syscall(SYS_openat2, root, relative.c_str(), &how, sizeof how));
}

int ArchiveExtractor::OpenFolder(const std::string& relative, bool create) {
    if (!relative.empty()) {
        int fd = OpenFolderBeneath(root_.get(), relative);
        // The step-by-step walk is used only for ENOENT (something must be made), ENOSYS and
        // EPERM. Any other failure is returned as it stands.
        if (fd >= 0 || (errno != ENOENT && errno != ENOSYS && errno != EPERM)) return fd;
    }
    // Step by step, making what is missing: each step opens without following a link.
    int current = ::dup(root_.get());
    std::string walked;
    std::size_t start = 0;
    while (current >= 0 && start < relative.size()) {
        std::size_t end = std::min(relative.find('/', start), relative.size());
        std::string part = relative.substr(start, end - start);
        start = end + 1;
        walked += (walked.empty() ? "" : "/") + part;
        // O_NOFOLLOW makes the open fail on a link, so no step can leave the target.
        int next = ::openat(current, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && create) {
            // EEXIST also leads to a no-follow reopen, so a link put there in between is still
            // refused. The folder is recorded with fromMember false, so FinishFolders leaves it
            // alone unless a member names it later.
            if (::mkdirat(current, part.c_str(), 0777) == 0 || errno == EEXIST) {
                madeFolders_.push_back({walked});
                next = ::openat(current, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            }
        }
        // errno is saved across close so that the caller sees why the step failed.
        int error = errno;
        ::close(current);
        current = next;
        errno = error;
    }
    // Returns -1 with errno set when a step fails. For an empty path it returns a duplicate of
    // root.
    return current;
}

int ArchiveExtractor::ParentFd(const std::string& relative) {
    std::string parent = ParentOf(relative);
    // For a top-level member this returns root_, which the caller must not close.
    if (parent.empty()) return root_.get();
    // Consecutive members in the same folder reuse one open descriptor.
    if (parent == parentPath_ && parentFd_.get() >= 0) return parentFd_.get();
    parentFd_.reset(OpenFolder(parent, true));
    parentPath_ = parentFd_.get() >= 0 ? parent : std::string();
    return parentFd_.get();
}

StepOutcome ArchiveExtractor::PlanOverwrite(int folderFd, const std::string& name, archive_entry* entry,
                                            const std::string& relative) {
    struct stat existing;
    // Nothing is there, so nothing needs asking.
    if (::fstatat(folderFd, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) != 0) return StepOutcome::Done;
    if (S_ISDIR(existing.st_mode)) return Refuse(relative, "A folder of that name is in the way");
    // A negative header size is shown as 0.
    OverwriteQuestion question{SourceLocation(relative), TargetPath(relative),
                               std::uint64_t(std::max<la_int64_t>(archive_entry_size(entry), 0)),
                               std::uint64_t(existing.st_size),
                               archive_entry_mtime(entry),
                               existing.st_mtim.tv_sec};
    switch (control_.DecideOverwrite(question)) {
    case OverwriteDecision::Overwrite: return StepOutcome::Done;
    case OverwriteDecision::Skip: return StepOutcome::Skipped;
    case OverwriteDecision::Cancel: break;
    }
    return StepOutcome::Cancelled;
}

StepOutcome ArchiveExtractor::ExtractFile(archive_entry* entry, const std::string& relative) {
    int folderFd = ParentFd(relative);
    if (folderFd < 0) return Refuse(relative, std::strerror(errno));
    std::string name = CopyNames::BaseName(relative);
    struct stat existing;
    bool replacing = ::fstatat(folderFd, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (replacing) {
        StepOutcome plan = PlanOverwrite(folderFd, name, entry, relative);
        if (plan != StepOutcome::Done) return plan;
    }
    // A file replaced is written beside it first, so that a failure keeps the old one.
    char temporary[64];
    // The process ID and a per-extractor counter keep temporary names apart. O_EXCL turns a clash
    // into an error instead of an overwrite.
    std::snprintf(temporary, sizeof temporary, ".quorvane-extract-%d-%u", int(::getpid()), temporaryCounter_++);
    std::string writeName = replacing ? temporary : name;
    // Mode 0600 holds while data is written. The member's mode is set only once the data is
    // complete.
    int fd = ::openat(folderFd, writeName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return Refuse(relative, std::strerror(errno));
    std::string reason;
    int error = WriteData(fd, entry, relative, reason);
    struct timespec times[2];
    TimesOf(entry, times);
    if (error == 0 && (::fchmod(fd, ModeOf(entry, 0644)) != 0 || ::futimens(fd, times) != 0)) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    // The rename swaps in the complete copy, so the old file survives any earlier failure.
    if (error == 0 && replacing && ::renameat(folderFd, writeName.c_str(), folderFd, name.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlinkat(folderFd, writeName.c_str(), 0);
        // A cancel ends the member without a refusal.
        if (error == ECANCELED) return StepOutcome::Cancelled;
        return Refuse(relative, reason.empty() ? std::strerror(error) : reason);
    }
    // Recorded so that a later hard link may point here.
    madeFiles_.insert(relative);
    return StepOutcome::Done;
}

int ArchiveExtractor::WriteData(int fd, archive_entry* entry, const std::string& relative, std::string& reason) {
    bool sized = archive_entry_size_is_set(entry);
    // With a size the member may write exactly that much. Without one it may write at most what is
    // left of the free-space budget.
    std::uint64_t limit = sized ? std::uint64_t(std::max<la_int64_t>(archive_entry_size(entry), 0)) : spaceLeft_;
    buffer_.resize(kDataBlock);
    std::uint64_t written = 0;
    std::string progressPath = TargetPath(relative);
    for (;;) {
        if (control_.Cancelled()) return ECANCELED;
        la_ssize_t got = archive_read_data(reader_, buffer_.data(), buffer_.size());
        if (got == 0) break;
        if (got < 0) {
            // Setting archiveFailed_ ends ReadArchive's loop after this member.
            archiveFailed_ = true;
            const char* text = archive_error_string(reader_);
            reason = std::string(kDamaged) + (text ? std::string(": ") + text : std::string());
            return EIO;
        }
        written += std::uint64_t(got);
        // written is counted before writing, so the block that crosses the limit never reaches
        // disk. With limit 100000, the second 65536-byte block brings written to 131072 and is
        // dropped.
        if (written > limit) {
            reason = kTooMuchData;
            return EFBIG;
        }
        if (int error = WriteAll(fd, std::string_view(buffer_.data(), std::size_t(got)))) return error;
        control_.BytesDone(std::uint64_t(got), progressPath);
    }
    // A sized member was already counted in Prepare's claim. A sizeless one uses up the budget,
    // and written never exceeds it, so this cannot wrap.
    if (!sized) spaceLeft_ -= written;
    return 0;
}

StepOutcome ArchiveExtractor::ExtractSymbolicLink(archive_entry* entry, const std::string& relative) {
    const char* stored = archive_entry_symlink(entry);
    std::string target = stored ? stored : "";
    // The link target is checked before anything on disk changes.
    if (!LinkStaysInside(relative, target)) return Refuse(relative, kLinkLeadsOut);
    int folderFd = ParentFd(relative);
    if (folderFd < 0) return Refuse(relative, std::strerror(errno));
    std::string name = CopyNames::BaseName(relative);
    StepOutcome plan = PlanOverwrite(folderFd, name, entry, relative);
    if (plan != StepOutcome::Done) return plan;
    ::unlinkat(folderFd, name.c_str(), 0);  // agreed to be replaced (or not there)
    if (::symlinkat(target.c_str(), folderFd, name.c_str()) != 0) return Refuse(relative, std::strerror(errno));
    struct timespec times[2];
    TimesOf(entry, times);
    ::utimensat(folderFd, name.c_str(), times, AT_SYMLINK_NOFOLLOW);
    return StepOutcome::Done;
}

StepOutcome ArchiveExtractor::ExtractHardLink(const std::string& linkTarget, const std::string& relative) {
    // The target must be covered and must be a file written by this copy, looked up by its path
    // relative to the target.
    if (linkTarget.empty() || !selection_->Covers(linkTarget) || !madeFiles_.count(selection_->Relative(linkTarget)))
        return Refuse(relative, kHardLinkOutside);
    int folderFd = ParentFd(relative);
    if (folderFd < 0) return Refuse(relative, std::strerror(errno));
    std::string name = CopyNames::BaseName(relative);
    struct stat existing;
    // An existing item is never replaced by a hard link, and the user is not asked.
    if (::fstatat(folderFd, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
        return Refuse(relative, "A file of that name is in the way");
    if (::linkat(root_.get(), selection_->Relative(linkTarget).c_str(), folderFd, name.c_str(), 0) != 0)
        return Refuse(relative, std::strerror(errno));
    madeFiles_.insert(relative);
    return StepOutcome::Done;
}

// A descending string sort puts "a/b" before "a", since a prefix sorts first.
void ArchiveExtractor::FinishFolders() {
    // Deepest first: setting a folder's times after its contents keeps them.
    std::sort(madeFolders_.begin(), madeFolders_.end(),
              [](const MadeFolder& a, const MadeFolder& b) { return a.path > b.path; });
    for (const MadeFolder& folder : madeFolders_) {
        // Folders made only to hold deeper members keep their default mode and times.
        if (!folder.fromMember) continue;
        FileDescriptor fd(OpenFolder(folder.path, false));
        if (fd.get() < 0) continue;
        ::futimens(fd.get(), folder.times);
        ::fchmod(fd.get(), folder.mode);
    }
}

// Done counts nothing and Cancelled only sets the flag. Skipped and Failed each add one.
void ArchiveExtractor::Count(StepOutcome outcome) {
    switch (outcome) {
    case StepOutcome::Done: break;
    case StepOutcome::Skipped: ++result_.skipped; break;
    case StepOutcome::Failed: ++result_.failed; break;
    case StepOutcome::Cancelled: result_.cancelled = true; break;
    }
}

StepOutcome ArchiveExtractor::Refuse(const std::string& relative, const std::string& reason) {
    // The refusal names the member's archive location and returns whatever outcome control_
    // decides.
    return control_.Refuse(SourceLocation(relative), "copy", reason);
}

std::string ArchiveExtractor::SourceLocation(const std::string& relative) const {
    // With folder "docs", relative "a" becomes the archive path joined with "docs/a".
    std::string member = selection_->folder.empty() ? relative : selection_->folder + "/" + relative;
    return JoinArchiveLocation(selection_->archivePath, member);
}

std::string ArchiveExtractor::TargetPath(const std::string& relative) const {
    return JoinPath(selection_->target, relative);
}

}  // namespace quorvane
