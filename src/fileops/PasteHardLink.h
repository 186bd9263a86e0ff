#pragma once
// "Paste hard link" on a pane: the clipboard's files hard-linked, and its
// folders recreated with hard-linked files (HardLinker), in the pane's
// file-system folder, with the wait cursor and the pane's change reports held;
// then the pane refreshed and the result shown (with a beep), or the status
// text back to idle.
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

class Pane;

inline constexpr const char* kHardLinkingMessage = "Hard linking... (ESC to abort)";

// clipboardPaths: the clipboard's file list, none when it holds none.
void PasteHardLink(Pane& pane, const std::optional<std::vector<std::string>>& clipboardPaths);

}  // namespace quorvane
