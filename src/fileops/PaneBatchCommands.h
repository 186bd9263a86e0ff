#pragma once
// "&Generate batch..." (Ctrl+B, menu Mark): a script made from a command
// template over the selected items of the pane's file-system folder.
#include "panes/Pane.h"
#include "ui/CommandTable.h"

class QMenu;

namespace quorvane {

class CommandRouter;
class PaneView;

class PaneBatchCommands : public CommandOwner {
public:
    PaneBatchCommands(PaneView& view, PaneServices services) : view_(view), services_(services) {}

    void AddTo(CommandTable& commands) override;
    // A separator, then the command.
    static void AddToMenu(QMenu* menu, CommandRouter& router);

private:
    void GenerateBatch();

    PaneView& view_;
    PaneServices services_;
};

}  // namespace quorvane
