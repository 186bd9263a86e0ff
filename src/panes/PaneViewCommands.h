#pragma once
// The "&View" menu of a pane: the four view styles, sorting, the visual
// filter and Refresh.
#include "ui/CommandTable.h"

class QMenu;
class QMenuBar;

namespace quorvane {

class CommandRouter;
class PaneView;

class PaneViewCommands : public CommandOwner {
public:
    explicit PaneViewCommands(PaneView& view) : view_(view) {}

    void AddTo(CommandTable& commands) override;
    // The menu with the pane's entries; the frame adds its own below them.
    static QMenu* BuildMenu(QMenuBar* menuBar, CommandRouter& router);

private:
    void AddStyleCommands(CommandTable& commands);
    void AddSortCommands(CommandTable& commands);
    void AddFilterCommands(CommandTable& commands);
    void PickFilterFromHistory(PaneView& target);

    PaneView& view_;
};

}  // namespace quorvane
