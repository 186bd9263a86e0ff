#pragma once
// "S&ync touch": the modified times of the active pane's items (as listed)
// given to their namesakes (exact names) in the inactive pane's folder. A
// namesake that cannot be opened for writing is passed over but counted as a
// match. Nothing happens when the inactive pane shows no file-system folder
// or the same folder as the active one.
namespace quorvane {

class Pane;

inline constexpr const char* kSyncTouchedMessage = "File times sync-ed with inactive pane";
inline constexpr const char* kNoNamesakesMessage = "No matching items (filenames) among the two panes";

enum class SyncTouchEnd { NotRun, Synced, NoMatches };

SyncTouchEnd SyncTouch(Pane& active, Pane& inactive);

}  // namespace quorvane
