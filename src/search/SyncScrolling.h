#pragma once
// Synchronised pane scrolling: while on, whenever an entry of the active pane
// becomes the focused one, the other pane focuses (without selecting) its
// Shown entry of the same name. When both panes show Details and stand side
// by side, the other pane also scrolls so that the namesake sits on the
// focused entry's row.
#include <functional>

namespace quorvane {

class PaneView;

class SyncScrolling {
public:
    // activePane answers the pane the user works in; sideBySide whether the
    // panes stand side by side (not one above the other, both shown).
    SyncScrolling(PaneView& first, PaneView& second, std::function<PaneView&()> activePane,
                  std::function<bool()> sideBySide);

    bool On() const { return on_; }
    void SetOn(bool on) { on_ = on; }

private:
    void Follow(PaneView& source, int row);
    void AlignRows(PaneView& source, int sourceRow, PaneView& follower, int followerRow);

    std::function<PaneView&()> activePane_;
    std::function<bool()> sideBySide_;
    bool on_ = false;  // program-wide, not stored
};

}  // namespace quorvane
