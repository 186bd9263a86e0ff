#pragma once
// The "&Mark" menu of a pane: select and unselect all, groups by pattern,
// extensions and folders, invert, sticky selection, and the selection
// clipboard in a submenu, with the grey keypad keys.
#include "ui/CommandTable.h"

class QMenu;
class QMenuBar;

namespace quorvane {

class CommandRouter;
class PaneView;

class PaneMarkCommands : public CommandOwner {
public:
    explicit PaneMarkCommands(PaneView& view) : view_(view) {}

    void AddTo(CommandTable& commands) override;
    static QMenu* BuildMenu(QMenuBar* menuBar, CommandRouter& router);

private:
    PaneView& view_;
};

}  // namespace quorvane
