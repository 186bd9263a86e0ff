#pragma once
// Sync on Content: the active pane's entries compared byte by byte with
// their namesakes in the other pane's folder; those whose content differs
// end up selected. Runs on the UI thread with the status-bar progress; Esc
// ends it after any block. Only regular files are opened, so a fifo or a
// device never blocks it.
#include <string_view>

namespace quorvane {

class Pane;

inline constexpr std::string_view kComparingContentsText = "Comparing contents... (ESC to abort)";
inline constexpr std::string_view kAllIdenticalText = "All files are identical with matching files in the other pane.";
inline constexpr std::string_view kDifferingFoundText = "Differing items identified and selected for further action.";

enum class ContentSyncEnd { NotRun, Finished, Cancelled, ReadError };

// Does nothing (NotRun) unless the panes show different folders and the
// other one is a file-system or an archive folder.
ContentSyncEnd SyncOnContent(Pane& active, Pane& other);

}  // namespace quorvane
