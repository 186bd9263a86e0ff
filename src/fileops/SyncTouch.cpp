/*
 * Copies modification times between two panes. For each entry in the active pane's list that has a
 * namesake in the inactive pane's folder, the namesake's modification time is set to the active
 * item's. It runs only when both panes show different file-system folders. The inactive pane's
 * watcher is paused during the changes, and the pane is refreshed once afterwards. The result
 * tells whether any names matched.
 */
#include "fileops/SyncTouch.h"

#include <fcntl.h>

#include <ctime>
#include <string_view>
#include <unordered_map>

#include "fileops/TouchDates.h"
#include "panes/Pane.h"
#include "panes/PausedFolderWatcher.h"

namespace quorvane {
namespace {

timespec TimespecOf(FileTime time) {
    // The FileTime is converted through UnixTimeFromFileTime into the seconds and nanoseconds that
    // timespec needs.
    const UnixTime unix = UnixTimeFromFileTime(time);
    timespec result{};
    result.tv_sec = static_cast<time_t>(unix.seconds);
    result.tv_nsec = static_cast<long>(unix.nanoseconds);
    return result;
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
        // One index of the other folder's names, not a search of it per item: both may hold 100,000.
        std::unordered_map<std::string_view, const PaneItem*> namesakes;
        // emplace keeps the first item when two names are equal.
        for (const auto& item : inactive.Folder()->Items()) namesakes.emplace(item->name, item.get());
        for (const PaneItem* item : active.List().Entries()) {
            auto found = namesakes.find(item->name);
            if (found == namesakes.end()) continue;
            const PaneItem* namesake = found->second;
            // A match is counted even when no time ends up being written.
            ++matched;
            const FileTime modified = item->Time(DateKind::Modified);
            std::optional<std::string> path = inactive.ItemPath(*namesake);
            // A zero modification time or a missing path skips the touch; the result of
            // TouchModifiedTime is not checked.
            if (modified != 0 && path) TouchModifiedTime(AT_FDCWD, path->c_str(), TimespecOf(modified));
        }
    }
    // The refresh runs after the watcher has resumed, so the new times appear in one pass.
    inactive.RefreshFolder(false, nullptr);
    active.Port().ReportMessage(matched > 0 ? kSyncTouchedMessage : kNoNamesakesMessage, false);
    return matched > 0 ? SyncTouchEnd::Synced : SyncTouchEnd::NoMatches;
}

}  // namespace quorvane
