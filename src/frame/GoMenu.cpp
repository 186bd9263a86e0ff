/*
 * Builds the Go menu from router commands and keeps the bookmark entries' texts in step with the
 * bookmarks by rewriting them each time the Go menu or its Bookmarks submenu is about to open.
 */
#include "frame/GoMenu.h"

#include <QMenu>
#include <QMenuBar>

#include "ui/CommandIds.h"

namespace quorvane {

void GoMenu::Build(QMenuBar* menuBar, CommandRouter& router, const Bookmarks& bookmarks) {
    QMenu* go = menuBar->addMenu(QStringLiteral("&Go"));
    router.AddToMenu(go, {command::ParentFolder, command::GoRoot, command::GoDesktop, 0, command::GoPrevious,
                          command::GoNext, 0});
    QMenu* special = go->addMenu(QStringLiteral("&Special folders"));
    router.AddToMenu(special, {command::SpecialNetwork, command::SpecialDocuments, command::SpecialControlPanel,
                               command::SpecialPrinters, command::SpecialRecycleBin, command::SpecialStartMenu,
                               command::SpecialStartupMenu});
    router.AddToMenu(go, {0, command::SameFolder, command::MirrorBrowsing, command::FindTarget, 0});
    QMenu* marks = go->addMenu(QStringLiteral("&Bookmarks"));
    std::vector<int> ids;
    // Bookmark ids run consecutively from GoToBookmark0, so index 3 is GoToBookmark0 + 3 and its
    // setter is SetBookmark0 + 3.
    for (int index = 0; index < Bookmarks::kCount; ++index) {
        ids.push_back(command::GoToBookmark0 + index);
        router.Action(command::SetBookmark0 + index);  // Ctrl+Shift+digit, without a menu entry
    }
    router.AddToMenu(marks, ids);
    // The lambdas hold router and bookmarks by reference, so the bookmarks must outlive the
    // router; the router as context object ends both connections when it is destroyed.
    QObject::connect(marks, &QMenu::aboutToShow, &router, [&router, &bookmarks] { RefreshBookmarkTexts(router, bookmarks); });
    QObject::connect(go, &QMenu::aboutToShow, &router, [&router, &bookmarks] { RefreshBookmarkTexts(router, bookmarks); });
}

// Rewrites all kCount texts in one pass, so an entry whose bookmark changed since the last opening
// shows the new text.
void GoMenu::RefreshBookmarkTexts(CommandRouter& router, const Bookmarks& bookmarks) {
    for (int index = 0; index < Bookmarks::kCount; ++index)
        router.Action(command::GoToBookmark0 + index)->setText(QString::fromStdString(bookmarks.MenuText(index)));
}

}  // namespace quorvane
