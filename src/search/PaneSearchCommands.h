#pragma once
// The pane's commands of the search tools: "Containing &text..." (Ctrl+G),
// which asks for a text and file types in the "Find in files" dialog and
// selects the files of the pane that contain the text. Its settings and
// histories are the program's one GrepSettings, loaded when the dialog is
// first made. "S&ync touch" (Mark, A&dvanced) gives the modified times of
// this pane's items to their namesakes in the other pane.
#include <memory>

#include "panes/Pane.h"
#include "ui/CommandTable.h"

class QMenu;

namespace quorvane {

class CommandRouter;
class GrepSettings;
class PaneView;

class PaneSearchCommands : public CommandOwner {
public:
    PaneSearchCommands(PaneView& view, PaneServices services, std::shared_ptr<GrepSettings> grep);

    // Gives the pane its search commands; the pane keeps them.
    static void AttachTo(PaneView& view, PaneServices services, std::shared_ptr<GrepSettings> grep);
    // The entries of the Mark menu's "A&dvanced" submenu that are ours.
    static void AddToAdvancedMenu(QMenu* advanced, CommandRouter& router);

    void AddTo(CommandTable& commands) override;

private:
    void FindTextInFiles();

    PaneView& view_;
    PaneServices services_;
    std::shared_ptr<GrepSettings> grep_;
};

}  // namespace quorvane
