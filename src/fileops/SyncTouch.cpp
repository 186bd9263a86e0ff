#include "fileops/SyncTouch.h"

#include <fcntl.h>

#include <ctime>

#include "fileops/TouchDates.h"
#include "panes/Pane.h"
#include "panes/PausedFolderWatcher.h"

namespace quorvane {
namespace {

constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600LL;
constexpr FileTime kTicksPerSecond = 10000000ULL;

timespec UnixTimeOf(FileTime time) {
    timespec unixTime{};
    unixTime.tv_sec = static_cast<time_t>(static_cast<std::int64_t>(time / kTicksPerSecond) - kSecondsFrom1601To1970);
    unixTime.tv_nsec = static_cast<long>(time % kTicksPerSecond) * 100;
    return unixTime;
}

bool ShowDifferentFileSystemFolders(const Pane& active, const Pane& inactive) {
    return active.ShowsFileSystemFolder() && inactive.ShowsFileSystemFolder() &&
           active.Folder()->Path() != inactive.Folder()->Path();
}

}  // namespace

SyncTouchEnd SyncTouch(Pane& active, Pane& inactive) {
    if (!ShowDifferentFileSystemFolders(active, inactive)) return SyncTouchEnd::NotRun;
    int matched = 0;
    {
        PausedFolderWatcher paused(inactive);
        for (const PaneItem* item : active.List().Entries()) {
            const PaneItem* namesake = inactive.Folder()->FindByName(item->name);
            if (!namesake) continue;
            ++matched;
            const FileTime modified = item->Time(DateKind::Modified);
            std::optional<std::string> path = inactive.ItemPath(*namesake);
            if (modified != 0 && path) TouchModifiedTime(AT_FDCWD, path->c_str(), UnixTimeOf(modified));
        }
    }
    inactive.RefreshFolder(false, nullptr);
    active.Port().ReportMessage(matched > 0 ? kSyncTouchedMessage : kNoNamesakesMessage, false);
    return matched > 0 ? SyncTouchEnd::Synced : SyncTouchEnd::NoMatches;
}

}  // namespace quorvane
