/*
 * Makes hard links from a list of sources into one folder. Folders are rebuilt as trees of
 * directories holding links to the original files. LinkAll holds the target folder's descriptor in
 * folder_ for the run. Each source goes through LinkSource; a folder source is walked by
 * FileTreeWalker, which calls Enter and Leave on this object. targets_ keeps one target directory
 * per walk depth and creates each one only when its first entry arrives. answer_ carries the
 * overwrite choice across the whole run and is reset at the start of each LinkAll.
 */
#include "fileops/HardLinker.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "shell/CopyNames.h"
#include "shell/FileDescriptor.h"
#include "shell/FolderWithin.h"

namespace quorvane {
namespace {

// Caps the search for a free temporary name when replacing a file.
constexpr int kTemporaryAttempts = 100;

// Two stats name one file exactly when device and inode match, whatever paths led to them.
bool SameItem(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether the folder holding path is the folder of folderStatus.
bool HeldBy(const std::string& path, const struct stat& folderStatus) {
    struct stat parent;
    // The parent path is stat'ed, following links, so a source reached through a symlinked folder
    // still matches the target folder.
    return ::stat(CopyNames::ParentOf(path).c_str(), &parent) == 0 && SameItem(parent, folderStatus);
}

}  // namespace

// None maps to the empty text, and the final return covers values outside the enum.
const char* HardLinkMessage(HardLinkCode code) {
    switch (code) {
    case HardLinkCode::None: return "";
    case HardLinkCode::NotFileSystemItems: return "Hard link sources (& target) must be filesystem items";
    case HardLinkCode::LinkFailed: return "Error creating hard link(s); are source & target on the same file system?";
    case HardLinkCode::InOriginalFolder: return "Can't hard link an item in its original folder";
    case HardLinkCode::WithinItself: return "Can't place a folder link within (below) itself";
    }
    return "";
}

HardLinkCode HardLinker::LinkAll(const std::vector<std::string>& sources, const std::string& folder) {
    answer_ = Answer::No;
    FileDescriptor folderFd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat folderStatus;
    HardLinkCode code = HardLinkCode::None;
    // A target that cannot be opened as a directory fails the whole run before any source is
    // tried.
    if (folderFd.get() < 0 || ::fstat(folderFd.get(), &folderStatus) != 0) {
        code = HardLinkCode::LinkFailed;
    } else {
        // folder_ has no name because it is the root target; its fd is borrowed from folderFd only
        // for the loop.
        folder_ = {std::string(), folder, folderFd.get()};
        for (const std::string& listed : sources) {
            code = LinkSource(listed, folderStatus);
            if (code != HardLinkCode::None) break;
        }
        folder_ = {};
    }
    // A No to all, Esc or quit makes the breaking code count as None. For example, No to all on
    // the second file makes LinkFile return false, and LinkSource returns LinkFailed. The loop
    // stops there, yet LinkAll returns None.
    return answer_ == Answer::NoToAll ? HardLinkCode::None : code;
}

HardLinkCode HardLinker::LinkSource(const std::string& listed, const struct stat& folderStatus) {
    if (listed.empty()) return HardLinkCode::None;
    // A trailing slash is removed so that the base name and parent below are those of the item
    // itself.
    std::string source = CopyNames::WithoutTrailingSlash(listed);
    struct stat status;
    // lstat does not follow links, so a symlink to a folder is linked as a file rather than
    // walked.
    if (::lstat(source.c_str(), &status) != 0) return HardLinkCode::None;  // gone: passed over
    if (HeldBy(source, folderStatus)) return HardLinkCode::InOriginalFolder;
    if (S_ISDIR(status.st_mode)) {
        if (FolderLiesWithin(folder_.path, status)) return HardLinkCode::WithinItself;
        return LinkTree(source) ? HardLinkCode::None : HardLinkCode::LinkFailed;
    }
    std::string name = CopyNames::BaseName(source);
    // AT_FDCWD is passed because source is a full path.
    return LinkFile(AT_FDCWD, source.c_str(), folder_, name.c_str()) ? HardLinkCode::None : HardLinkCode::LinkFailed;
}

bool HardLinker::LinkTree(const std::string& source) {
    // Walker callbacks signal failure through treeFailed_ via Fail, so it is reset before each
    // tree.
    treeFailed_ = false;
    // Only folders need a look of their own; the listing says what the rest are.
    FileTreeWalker(*this, WalkOptions{false, false}).Walk(source);
    // Closes whatever targets a stopped walk left open.
    CloseTargetsFrom(0);
    return !treeFailed_;
}

bool HardLinker::LinkFile(int fromFd, const char* fromName, const Target& into, const char* name) {
    if (::linkat(fromFd, fromName, into.fd, name, 0) == 0) {
        // Once YesToAll is given, it is never downgraded by later events, so no further question
        // is asked.
        if (answer_ != Answer::YesToAll) answer_ = Answer::Yes;
        return true;
    }
    if (errno != EEXIST) return false;
    struct stat existing;
    if (::fstatat(into.fd, name, &existing, AT_SYMLINK_NOFOLLOW) != 0) return false;
    // Directories are never replaced by a file link; the entry is skipped and the run goes on.
    if (S_ISDIR(existing.st_mode)) {
        if (answer_ != Answer::YesToAll) answer_ = Answer::No;
        return true;
    }
    if (answer_ != Answer::YesToAll) {
        answer_ = AskOverwrite(CopyNames::Join(into.path, name));
        // No skips only this file and counts as success; NoToAll ends the run by returning false.
        if (answer_ == Answer::No) return true;
        if (answer_ == Answer::NoToAll) return false;
    }
    return Replace(fromFd, fromName, into.fd, name, existing);
}

Answer HardLinker::AskOverwrite(const std::string& newPath) {
    Question question{kQuestionTitle, newPath + kQuestionText, QuestionIcon::Question,
                      {Answer::Yes, Answer::YesToAll, Answer::No, Answer::NoToAll}, Answer::No};
    Answer answer = port_.Ask(question);
    // A question closed without one of its buttons ends the run like No to all.
    bool known = answer == Answer::Yes || answer == Answer::YesToAll || answer == Answer::No;
    // Cancel and any other answer are mapped to NoToAll, which LinkAll turns into a quiet None.
    return known ? answer : Answer::NoToAll;
}

// The new link takes the name by a rename, so the name never stands empty.
bool HardLinker::Replace(int fromFd, const char* fromName, int intoFd, const char* name, const struct stat& existing) {
    struct stat source;
    if (::fstatat(fromFd, fromName, &source, AT_SYMLINK_NOFOLLOW) != 0) return false;
    // Already a link of the source: a rename between two links of one file does nothing.
    if (SameItem(source, existing)) return true;
    // Each try uses a new serial, so names a failed run left behind are skipped rather than
    // reused.
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        std::string temporary = CopyNames::TemporaryName(name, ++temporarySerial_);
        if (::linkat(fromFd, fromName, intoFd, temporary.c_str(), 0) != 0) {
            // Name taken: the next serial is tried.
            if (errno == EEXIST) continue;
            return false;
        }
        bool renamed = ::renameat(intoFd, temporary.c_str(), intoFd, name) == 0;
        // Where the name became a link of the source meanwhile, the rename left the temporary.
        ::unlinkat(intoFd, temporary.c_str(), 0);
        return renamed;
    }
    return false;
}

WalkStep HardLinker::Enter(const WalkEntry& entry) {
    // The root (depth 0) is not polled; each deeper entry checks for Esc or quit, which also sets
    // NoToAll so LinkAll returns None.
    if (entry.depth > 0 && port_.PollEscapeOrQuit()) {
        answer_ = Answer::NoToAll;
        return Fail();
    }
    // Entering a sibling closes targets of folders left at this depth or deeper, keeping targets_
    // the same size as the path.
    CloseTargetsFrom(std::size_t(entry.depth));
    // The parent's target directory is created only now, on its first entry, so an empty source
    // folder creates nothing. For example, walking /a/src into /b pushes {src, /b/src} at depth 0,
    // and its first file at depth 1 makes /b/src.
    if (entry.depth > 0 && !MakeTarget(std::size_t(entry.depth - 1))) return Fail();
    const Target& into = ParentTarget(entry.depth);
    if (!entry.IsFolder()) return LinkFile(entry.parentFd, entry.name.data(), into, entry.name.data()) ? WalkStep::Continue : Fail();
    // Mount points are refused because hard links cannot cross file systems.
    if (entry.mountPoint) return Fail();  // no link reaches into another file system
    // Only a record is pushed here, with fd -1; MakeTarget opens the directory later.
    targets_.push_back({std::string(entry.name), CopyNames::Join(into.path, entry.name)});
    return WalkStep::Continue;
}

WalkStep HardLinker::Leave(const WalkEntry& folder) {
    // Drops the finished folder's own target and any deeper ones.
    CloseTargetsFrom(std::size_t(folder.depth));
    return WalkStep::Continue;
}

WalkStep HardLinker::Failed(const WalkFailure& /*failure*/) { return Fail(); }

WalkStep HardLinker::Fail() {
    treeFailed_ = true;
    return WalkStep::Stop;
}

// Made before the folder's first entry: an existing folder is used as it is; a file or a
// link of that name is in the way.
bool HardLinker::MakeTarget(std::size_t index) {
    Target& target = targets_[index];
    if (target.fd >= 0) return true;
    int parentFd = ParentTarget(int(index)).fd;
    // An existing entry is accepted here; the openat below decides whether it is usable.
    if (::mkdirat(parentFd, target.name.c_str(), 0777) != 0 && errno != EEXIST) return false;
    // O_NOFOLLOW with O_DIRECTORY makes a file or a symlink of that name fail, which stops the
    // tree.
    target.fd = ::openat(parentFd, target.name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return target.fd >= 0;
}

void HardLinker::CloseTargetsFrom(std::size_t index) {
    for (std::size_t at = index; at < targets_.size(); ++at) {
        if (targets_[at].fd >= 0) ::close(targets_[at].fd);
    }
    // Truncating keeps targets_ holding only open or not-yet-made targets up to index.
    if (index < targets_.size()) targets_.resize(index);
}

}  // namespace quorvane
