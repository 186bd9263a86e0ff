/*
 * Builds the Mark menu from command ids that the router turns into entries, with the selection
 * clipboard in a submenu.
 */
#include "panes/MarkMenu.h"

#include <QMenu>
#include <QMenuBar>

#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

namespace quorvane {

void MarkMenu::Build(QMenuBar* menuBar, CommandRouter& router) {
    QMenu* mark = menuBar->addMenu(QStringLiteral("&Mark"));
    router.AddToMenu(mark, {command::SelectAll, command::UnselectAll, command::StickySelection, 0, command::SelectGroup,
                            command::UnselectGroup, command::InvertSelection, 0});
    QMenu* clipboard = mark->addMenu(QStringLiteral("Selection &clipboard"));
    router.AddToMenu(clipboard, {command::StoreSelection, command::SelectStored, command::UnselectStored});
    // These six ids are requested from the router but placed in no menu.
    for (int id : {command::SelectGroupDirect, command::UnselectGroupDirect, command::SelectByExtension,
                   command::UnselectByExtension, command::SelectFolders, command::UnselectFolders})
        router.Action(id);
}

}  // namespace quorvane
