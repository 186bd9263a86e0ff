/*
 * Sets modified times to the present. TouchModifiedTime opens one regular file for writing and
 * changes only its modification time through futimens. TouchSelectedItems reads the clock once,
 * applies that time to every selected path while the pane's folder watcher is paused, then
 * refreshes the pane and reports.
 */
#include "fileops/TouchDates.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "panes/Pane.h"
#include "panes/PausedFolderWatcher.h"
#include "shell/RegularFile.h"

namespace quorvane {

bool TouchModifiedTime(int folderFd, const char* name, const timespec& when) {
    // Opened for writing only to learn that the file may be written, as the command promises.
    RegularFile file = OpenRegularFileAt(folderFd, name, FinalLink::Refuse, FileAccess::Write);
    if (!file.IsOpen()) return false;
    // UTIME_OMIT in the first slot keeps the access time; the second slot is the new modified
    // time.
    const timespec times[2] = {{0, UTIME_OMIT}, when};
    return ::futimens(file.Fd(), times) == 0;
}

void TouchSelectedItems(Pane& pane) {
    if (!pane.ShowsFileSystemFolder() || pane.List().SelectedCount() == 0) return;
    {
        // The watcher is paused only for this block's scope, so the refresh below runs after it
        // resumes.
        PausedFolderWatcher paused(pane);
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        // A failed item is not reported, and the remaining items are still touched.
        for (const std::string& path : pane.SelectedItemPaths()) TouchModifiedTime(AT_FDCWD, path.c_str(), now);
    }
    pane.RefreshFolder(false, nullptr);
    pane.Port().ReportMessage(kTouchedMessage, false);
}

}  // namespace quorvane
