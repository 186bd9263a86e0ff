#pragma once
// The "Actio&ns" menu of a pane: New file and New folder (F7, F8), each made
// under a free default name in the pane's file-system folder and opened for
// renaming in place; Shred and Touch dates on the selected items. The file
// utilities of the menu join them here.
#include "ui/CommandTable.h"

class QMenu;
class QMenuBar;

namespace quorvane {

class CommandRouter;
class PaneView;

class PaneActionsCommands : public CommandOwner {
public:
    explicit PaneActionsCommands(PaneView& view) : view_(view) {}

    void AddTo(CommandTable& commands) override;
    static QMenu* BuildMenu(QMenuBar* menuBar, CommandRouter& router);

private:
    void NewItem(bool folder);
    void PasteHardLinks();

    PaneView& view_;
};

}  // namespace quorvane
