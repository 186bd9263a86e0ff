#pragma once
// The "&Go" menu: parent, root, desktop, previous and next, the special
// folders, Same folder, mirror browsing, Find target and the bookmarks,
// whose texts name their folders and are refreshed whenever the menu opens.
#include "ui/CommandRouter.h"
#include "panes/Bookmarks.h"

class QMenuBar;

namespace quorvane {

class GoMenu {
public:
    static void Build(QMenuBar* menuBar, CommandRouter& router, const Bookmarks& bookmarks);
    // Sets each bookmark entry's text from the bookmarks.
    static void RefreshBookmarkTexts(CommandRouter& router, const Bookmarks& bookmarks);
};

}  // namespace quorvane
