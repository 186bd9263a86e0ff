/*
 * Registers the Go commands of a pane in a CommandTable and builds the Go menu from their ids.
 * Most commands act on view_.TargetPane(context), while their enabled states ask this pane's
 * navigator. Special-folder commands come from a fixed table, and bookmark commands come from a
 * loop over Bookmarks::kCount. Bookmark menu texts are set at registration and set again from
 * Bookmarks each time the Go or Bookmarks menu opens.
 */
#include "panes/PaneGoCommands.h"

#include <QMenu>
#include <QMenuBar>

#include "panes/PaneView.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

namespace quorvane {
namespace {

// One special-folder command. An empty key gives no shortcut, and with altKey false only the plain
// key is registered.
struct SpecialFolderCommand {
    int id;
    const char* caption;
    QKeyCombination key;
    SpecialFolder folder;
    bool altKey = true;  // the key with Alt goes to the other pane
};

// Ctrl+Alt+N is Sort by Name: Network's Alt form is only the menu and tool bar with Alt held.
const SpecialFolderCommand kSpecialFolderCommands[] = {
    {command::SpecialNetwork, "Networ&k", Qt::CTRL | Qt::Key_N, SpecialFolder::Network, false},
    {command::SpecialDocuments, "Docu&ments", Qt::CTRL | Qt::Key_K, SpecialFolder::Documents},
    {command::SpecialControlPanel, "&Control Panel", {}, SpecialFolder::ControlPanel},
    {command::SpecialPrinters, "Pr&inters", {}, SpecialFolder::Printers},
    {command::SpecialRecycleBin, "Rec&ycle bin", {}, SpecialFolder::RecycleBin},
    {command::SpecialStartMenu, "&Start menu", {}, SpecialFolder::StartMenu},
    {command::SpecialStartupMenu, "S&tartup menu", {}, SpecialFolder::StartupMenu},
};

// A key and the same key with Alt (the inactive pane).
QList<QKeySequence> WithAlt(QKeyCombination key) {
    return {QKeySequence(key), QKeySequence(key.keyboardModifiers() | Qt::AltModifier | key.key())};
}

}  // namespace

void PaneGoCommands::AddTo(CommandTable& commands) {
    // The state callbacks capture this pane's navigator by reference, so enabled states follow
    // this pane even when the trigger acts on the target pane.
    PaneNavigator& navigator = view_.Logic().Navigator();
    commands.Add({command::ParentFolder, QStringLiteral("&Parent"), WithAlt(Qt::Key_Backspace),
                  QStringLiteral("Go to the parent folder"),
                  [this](const CommandContext& context) { view_.TargetPane(context).Logic().Navigator().GoToParent(); },
                  [&navigator] {
                      return CommandState{navigator.CanGoToParent(), std::nullopt};
                  }});
    commands.Add({command::GoRoot, QStringLiteral("&Root"), WithAlt(Qt::SHIFT | Qt::Key_Backspace),
                  QStringLiteral("Go to the root folder of the drive"),
                  [this](const CommandContext& context) { view_.TargetPane(context).Logic().Navigator().GoToRoot(); },
                  [&navigator] {
                      return CommandState{navigator.CanGoToRoot(), std::nullopt};
                  }});
    commands.Add(
        {command::GoDesktop, QStringLiteral("&Desktop"), WithAlt(Qt::CTRL | Qt::Key_Backspace),
         QStringLiteral("Go to the desktop"),
         [this](const CommandContext& context) { view_.TargetPane(context).Logic().Navigator().GoToDesktop(); },
         [&navigator] {
             return CommandState{navigator.CanGoToDesktop(), std::nullopt};
         }});
    commands.Add({command::GoPrevious,
                  QStringLiteral("Pr&evious"),
                  {QKeySequence(Qt::ALT | Qt::Key_Left)},
                  QStringLiteral("Go back to the previous folder"),
                  [this, &navigator](const CommandContext&) {
                      // TargetPane is called with an empty context and its result is unused; the
                      // history step always goes through this pane's navigator.
                      view_.TargetPane({});
                      navigator.GoToPrevious();
                  },
                  [&navigator] {
                      return CommandState{navigator.HasPrevious(), std::nullopt};
                  }});
    commands.Add({command::GoNext,
                  QStringLiteral("&Next"),
                  {QKeySequence(Qt::ALT | Qt::Key_Right)},
                  QStringLiteral("Go forward to the next folder"),
                  [this, &navigator](const CommandContext&) {
                      view_.TargetPane({});
                      navigator.GoToNext();
                  },
                  [&navigator] {
                      return CommandState{navigator.HasNext(), std::nullopt};
                  }});
    commands.Add({command::SameFolder, QStringLiteral("Same &folder"), WithAlt(Qt::CTRL | Qt::Key_I),
                  QStringLiteral("Show the folder of the pane in the other pane (Alt: the other way round)"),
                  [this](const CommandContext& context) {
                      PaneView& target = view_.TargetPane(context);
                      // When the target is this pane, the folder goes to the other pane, and
                      // nothing happens without one. When the target is the other pane, this view
                      // receives its folder.
                      PaneView* other = &target == &view_ ? view_.OtherPane() : &view_;
                      if (other) target.Logic().Navigator().ShowFolderIn(other->Logic());
                  },
                  [this] {
                      return CommandState{view_.OtherPane() != nullptr, std::nullopt};
                  }});
    commands.Add({command::MirrorBrowsing,
                  QStringLiteral("&Mirror browsing"),
                  {QKeySequence(Qt::CTRL | Qt::Key_M)},
                  QStringLiteral("The other pane follows the moves of this one"),
                  [&navigator](const CommandContext&) { navigator.ToggleMirror(); },
                  [&navigator] {
                      // Mirror browsing is the only Go command that reports a checked state, taken
                      // from the shared mirror.
                      return CommandState{navigator.CanToggleMirror(), navigator.Shared().mirror.IsOn()};
                  }});
    commands.Add({command::FindTarget, QStringLiteral("&Find target"), WithAlt(Qt::CTRL | Qt::Key_L),
                  QStringLiteral("Show the target of the focused link"),
                  [this](const CommandContext& context) { view_.TargetPane(context).Logic().Navigator().FindTarget(); },
                  [&navigator] {
                      return CommandState{navigator.CanFindTarget(), std::nullopt};
                  }});
    commands.Add({command::OpenItem,
                  QStringLiteral("&Open"),
                  {},
                  QStringLiteral("Open the selected item"),
                  [this](const CommandContext& context) { view_.OpenItem(true, context); }});
    AddSpecialFolderCommands(commands);
    AddBookmarkCommands(commands);
}

void PaneGoCommands::AddSpecialFolderCommands(CommandTable& commands) {
    for (const SpecialFolderCommand& special : kSpecialFolderCommands) {
        SpecialFolder folder = special.folder;
        QList<QKeySequence> keys;
        // Entries written with {} in the table get no shortcut.
        if (special.key.key() != Qt::Key_unknown && special.key.toCombined() != 0)
            keys = special.altKey ? WithAlt(special.key) : QList{QKeySequence(special.key)};
        commands.Add({special.id, QString::fromUtf8(special.caption), keys, QStringLiteral("Go to a special folder"),
                      [this, folder](const CommandContext& context) {
                          view_.TargetPane(context).Logic().Navigator().OpenSpecialFolder(folder);
                      }});
    }
}

void PaneGoCommands::AddBookmarkCommands(CommandTable& commands) {
    PaneNavigator& navigator = view_.Logic().Navigator();
    const Bookmarks& bookmarks = navigator.Shared().bookmarks;
    // Each bookmark index gets two commands. Go uses Ctrl+digit, with an Alt form for the other
    // pane; Set uses Ctrl+Shift+digit. Digit keys follow Key_0 in Qt, so index 3 gives Key_3.
    for (int index = 0; index < Bookmarks::kCount; ++index) {
        Qt::Key digit = static_cast<Qt::Key>(Qt::Key_0 + index);
        commands.Add({command::GoToBookmark0 + index, QString::fromStdString(bookmarks.MenuText(index)),
                      WithAlt(Qt::CTRL | digit), QStringLiteral("Go to the bookmarked folder"),
                      [this, index](const CommandContext& context) {
                          view_.TargetPane(context).Logic().Navigator().GoToBookmark(index);
                      },
                      [&bookmarks, index] {
                          // Enabled only while that bookmark is set.
                          return CommandState{bookmarks.IsSet(index), std::nullopt};
                      }});
        commands.Add({command::SetBookmark0 + index,
                      QStringLiteral("Set bookmark %1").arg(index),
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | digit)},
                      QStringLiteral("Bookmark the folder of the pane"),
                      [&navigator, index](const CommandContext&) { navigator.SetBookmark(index); }});
    }
}

QMenu* PaneGoCommands::BuildMenu(QMenuBar* menuBar, CommandRouter& router, const Bookmarks& bookmarks) {
    QMenu* go = menuBar->addMenu(QStringLiteral("&Go"));
    router.AddToMenu(
        go, {command::ParentFolder, command::GoRoot, command::GoDesktop, 0, command::GoPrevious, command::GoNext, 0});
    QMenu* special = go->addMenu(QStringLiteral("&Special folders"));
    router.AddToMenu(special, {command::SpecialNetwork, command::SpecialDocuments, command::SpecialControlPanel,
                               command::SpecialPrinters, command::SpecialRecycleBin, command::SpecialStartMenu,
                               command::SpecialStartupMenu});
    router.AddToMenu(go, {0, command::SameFolder, command::MirrorBrowsing, command::FindTarget, 0});
    QMenu* marks = go->addMenu(QStringLiteral("&Bookmarks"));
    std::vector<int> ids;
    for (int index = 0; index < Bookmarks::kCount; ++index) {
        ids.push_back(command::GoToBookmark0 + index);
        router.Action(command::SetBookmark0 + index);  // Ctrl+Shift+digit, without a menu entry
    }
    router.AddToMenu(marks, ids);
    // Both menus refresh the texts, so bookmark changes made since the last opening show up. With
    // router as the context object, the connections end when the router is destroyed.
    QObject::connect(marks, &QMenu::aboutToShow, &router,
                     [&router, &bookmarks] { RefreshBookmarkTexts(router, bookmarks); });
    QObject::connect(go, &QMenu::aboutToShow, &router,
                     [&router, &bookmarks] { RefreshBookmarkTexts(router, bookmarks); });
    return go;
}

void PaneGoCommands::RefreshBookmarkTexts(CommandRouter& router, const Bookmarks& bookmarks) {
    for (int index = 0; index < Bookmarks::kCount; ++index)
        router.Action(command::GoToBookmark0 + index)->setText(QString::fromStdString(bookmarks.MenuText(index)));
}

}  // namespace quorvane
