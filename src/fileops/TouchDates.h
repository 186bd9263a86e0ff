#pragma once
// "&Touch dates": the last-modified time of each selected item set to the
// present, read once per command; access and birth times stay. Only regular
// files that can be opened for writing are touched (never through a link);
// folders, read-only files and the like are passed over without a word.
#include <ctime>

namespace quorvane {

class Pane;

inline constexpr const char* kTouchedMessage = "File times touched to present";

// Sets the modified time of the regular file name in the folder open as folderFd
// (AT_FDCWD: name is a full path) to when, leaving its access time; false when it
// cannot be opened for writing or the time was refused.
bool TouchModifiedTime(int folderFd, const char* name, const timespec& when);

// The command on the pane's selected items: touch, refresh, report.
void TouchSelectedItems(Pane& pane);

}  // namespace quorvane
