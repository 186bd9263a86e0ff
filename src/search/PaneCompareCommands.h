#pragma once
// The comparison commands of the main window: Synchronize Panes and Locate
// identical on both panes, Sync on Content on the active pane, the
// program-wide synchronised scrolling switch and Scroll to top. They go into
// the frame's table (after the active pane's), and into the Mark menu.
#include <functional>

#include "search/SyncScrolling.h"
#include "ui/CommandTable.h"

class QMenu;

namespace quorvane {

class CommandRouter;
class PaneView;

class PaneCompareCommands : public CommandOwner {
public:
    PaneCompareCommands(PaneView& first, PaneView& second, std::function<PaneView&()> activePane,
                        std::function<bool()> sideBySide);

    void AddTo(CommandTable& commands) override;
    // A separator, then the five commands.
    static void AddToMenu(QMenu* menu, CommandRouter& router);

    bool SyncScrollingOn() const { return scrolling_.On(); }

private:
    void ToggleSyncScrolling();
    void ScrollToTop();

    PaneView& first_;
    PaneView& second_;
    std::function<PaneView&()> activePane_;
    SyncScrolling scrolling_;
};

}  // namespace quorvane
