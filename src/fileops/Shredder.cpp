#include "fileops/Shredder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "panes/LongPaneOperation.h"
#include "panes/Pane.h"
#include "panes/PausedFolderWatcher.h"
#include "shell/RegularFile.h"

namespace quorvane {
namespace {

// The one zeroed buffer every write comes from; nothing is ever read.
constexpr char kZeros[kShredBlockSize] = {};

// Writes length zero bytes from the start of fd; false on a write error.
// Between two writes escapePending may stop it (aborted set).
bool OverwriteWithZeros(int fd, std::uint64_t length, const std::function<bool()>& escapePending, bool& aborted) {
    while (length > 0) {
        if (escapePending()) {
            aborted = true;
            return true;
        }
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(length, kShredBlockSize));
        const ssize_t written = ::write(fd, kZeros, chunk);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        length -= static_cast<std::uint64_t>(written);
    }
    return true;
}

Question ShredQuestion() {
    return Question{"", kShredWarning, QuestionIcon::Warning, {Answer::Yes, Answer::No}, Answer::No};
}

void ReportOutcome(UserPort& port, ShredCode code) {
    switch (code) {
        case ShredCode::Done: port.ShowStatusMessage("", false); break;
        case ShredCode::Aborted: port.ReportMessage(kShredAbortedMessage, true); break;
        case ShredCode::Failed: port.ReportMessage(kShredFailedMessage, true); break;
    }
}

}  // namespace

ShredCode Shredder::Shred(const std::string& path) {
    code_ = ShredCode::Done;
    FileTreeWalker(*this).Walk(path);
    return code_;
}

WalkStep Shredder::Enter(const WalkEntry& entry) {
    // Another file system mounted inside the tree is neither entered nor removed.
    if (entry.mountPoint) return Ended(ShredCode::Failed);
    if (entry.IsFolder()) return WalkStep::Continue;
    return Ended(ShredEntry(entry));
}

WalkStep Shredder::Leave(const WalkEntry& folder) {
    const bool removed = ::unlinkat(folder.parentFd, folder.name.data(), AT_REMOVEDIR) == 0;
    return Ended(removed ? ShredCode::Done : ShredCode::Failed);
}

WalkStep Shredder::Failed(const WalkFailure& /*failure*/) { return Ended(ShredCode::Failed); }

bool Shredder::Cancelled() {
    if (!escapePending_()) return false;
    code_ = ShredCode::Aborted;
    return true;
}

ShredCode Shredder::ShredEntry(const WalkEntry& entry) {
    const mode_t mode = entry.status->stx_mode;
    if (S_ISLNK(mode))
        return ::unlinkat(entry.parentFd, entry.name.data(), 0) == 0 ? ShredCode::Done : ShredCode::Failed;
    // Inside a selected folder a read-only file is made writable first; selected
    // itself it stays read-only, and the open for writing refuses it.
    if (entry.depth > 0 && S_ISREG(mode) && (mode & S_IWUSR) == 0)
        ::fchmodat(entry.parentFd, entry.name.data(), (mode & 07777) | S_IWUSR, AT_SYMLINK_NOFOLLOW);
    return ShredFile(entry.parentFd, entry.name.data());
}

ShredCode Shredder::ShredFile(int folderFd, const char* name) {
    bool aborted = false;
    {
        // Closed without a flush when a write fails or Esc stops it.
        RegularFile file = OpenRegularFileAt(folderFd, name, FinalLink::Refuse, FileAccess::Write);
        if (!file.IsOpen() || !OverwriteWithZeros(file.Fd(), file.Size(), escapePending_, aborted))
            return ShredCode::Failed;
        if (aborted) return ShredCode::Aborted;
        if (::fsync(file.Fd()) != 0 || ::ftruncate(file.Fd(), 0) != 0) return ShredCode::Failed;
    }
    return ::unlinkat(folderFd, name, 0) == 0 ? ShredCode::Done : ShredCode::Failed;
}

WalkStep Shredder::Ended(ShredCode code) {
    code_ = code;
    return code == ShredCode::Done ? WalkStep::Continue : WalkStep::Stop;
}

ShredCode Shredder::ShredSelectedItems(Pane& pane) {
    if (!pane.ShowsFileSystemFolder() || pane.List().SelectedCount() == 0) return ShredCode::Done;
    UserPort& port = pane.Port();
    if (port.Ask(ShredQuestion()) != Answer::Yes) return ShredCode::Done;
    const std::vector<std::string> paths = pane.SelectedItemPaths();
    port.ReportMessage(kShreddingMessage, false);
    ShredCode code = ShredCode::Done;
    {
        LongPaneOperation operation(port, {&pane});
        PausedFolderWatcher paused(pane);
        Shredder shredder([&port] { return port.PollEscape(); });
        for (const std::string& path : paths) {
            code = shredder.Shred(path);
            if (code == ShredCode::Done && port.PollEscape()) code = ShredCode::Aborted;
            if (code != ShredCode::Done) break;
        }
    }
    pane.RefreshFolder(false, nullptr);
    ReportOutcome(port, code);
    return code;
}

}  // namespace quorvane
