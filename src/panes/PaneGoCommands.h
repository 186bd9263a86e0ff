#pragma once
// The "&Go" menu of a pane: parent, root, desktop, previous and next, the
// special folders, Same folder, mirror browsing, Find target, Open and the
// bookmarks, whose texts name their folders and are refreshed whenever the
// menu opens.
#include "panes/Bookmarks.h"
#include "ui/CommandTable.h"

class QMenu;
class QMenuBar;

namespace quorvane {

class CommandRouter;
class PaneView;

class PaneGoCommands : public CommandOwner {
public:
    explicit PaneGoCommands(PaneView& view) : view_(view) {}

    void AddTo(CommandTable& commands) override;
    static QMenu* BuildMenu(QMenuBar* menuBar, CommandRouter& router, const Bookmarks& bookmarks);
    // Sets each bookmark entry's text from the bookmarks.
    static void RefreshBookmarkTexts(CommandRouter& router, const Bookmarks& bookmarks);

private:
    void AddSpecialFolderCommands(CommandTable& commands);
    void AddBookmarkCommands(CommandTable& commands);

    PaneView& view_;
};

}  // namespace quorvane
