/*
 * Builds and pops up a pane's context menu. The constructor installs this object as an event
 * filter on each view and on its viewport. eventFilter turns context-menu events, right-button
 * releases and the Menu or Shift+F10 keys into Open, which pops up a menu from Build and deletes
 * it on close. Build picks the item menu when anything is selected and the pane menu otherwise.
 * Entries either wrap the pane view's commands by id, taking their enabled and checked state at
 * build time, or call PaneShell actions directly. pending_ carries a right-button press over to
 * its release.
 */
#include "panes/PaneContextMenu.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>

#include "ui/CommandIds.h"
#include "panes/PaneListModel.h"
#include "panes/PaneShell.h"
#include "panes/PaneView.h"
#include "shell/CopyNames.h"
#include "shell/UserDirectories.h"
#include "ui/QStringBytes.h"

namespace quorvane {
namespace {

// Menu texts keep a literal "&" of a name from becoming a mnemonic.
QString MenuText(const std::string& text) { return QStringFromBytes(text).replace(QLatin1Char('&'), QStringLiteral("&&")); }

// Offset from the top-left of the name cell, so a keyboard-opened menu appears beside the entry's
// name.
constexpr int kKeyboardOffsetX = 30;
constexpr int kKeyboardOffsetY = 5;

}  // namespace

PaneContextMenu::PaneContextMenu(PaneShell& shell, std::vector<QAbstractItemView*> views)
    : shell_(shell), views_(std::move(views)) {
    // Both view and viewport are filtered, since key presses reach the view while mouse events
    // reach its viewport.
    for (QAbstractItemView* view : views_) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }
}

PaneContextMenu::~PaneContextMenu() = default;

std::vector<std::string> PaneContextMenu::Templates() {
    std::vector<std::string> templates;
    std::string folder = UserDirectories::Templates();
    if (folder.empty()) return templates;
    // An unset or unreadable templates folder gives an empty list, which AddShellNew shows as a
    // disabled submenu.
    DIR* directory = ::opendir(folder.c_str());
    if (!directory) return templates;
    while (dirent* entry = ::readdir(directory)) {
        if (entry->d_name[0] == '.') continue;
        std::string path = CopyNames::Join(folder, entry->d_name);
        struct stat status;
        // stat follows symbolic links, so a link to a regular file is listed; folders and other
        // entries are skipped.
        if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) templates.push_back(path);
    }
    ::closedir(directory);
    std::sort(templates.begin(), templates.end());
    return templates;
}

void PaneContextMenu::AddCommand(QMenu* menu, int id, const QString& caption) {
    const Command* command = shell_.View().Commands().Find(id);
    // A command id missing from the view's table adds nothing to the menu.
    if (!command) return;
    QAction* action = menu->addAction(caption.isEmpty() ? command->caption : caption);
    CommandState state = command->update ? command->update() : CommandState{};
    action->setEnabled(state.enabled);
    if (state.checked) {
        action->setCheckable(true);
        action->setChecked(*state.checked);
    }
    PaneView* view = &shell_.View();
    // The handler is looked up again by id when triggered rather than kept from build time, so it
    // runs whatever the table holds then.
    connect(action, &QAction::triggered, menu, [view, id] {
        if (const Command* run = view->Commands().Find(id)) run->handler(CommandContext{});
    });
}

void PaneContextMenu::AddOpenWith(QMenu* menu) {
    QMenu* openWith = menu->addMenu(QStringLiteral("Open &With"));
    std::vector<std::string> paths = shell_.OpenWithPaths();
    std::vector<DesktopApplication> applications;
    // Applications come only from the MIME type of the first path, even when several items are
    // selected.
    if (!paths.empty()) applications = DesktopApplications::ForMimeType(DesktopApplications::MimeTypeOf(paths.front()));
    for (const DesktopApplication& application : applications) {
        QAction* action = openWith->addAction(MenuText(application.name));
        connect(action, &QAction::triggered, menu, [this, application] { shell_.OpenWith(application); });
    }
    if (applications.empty()) openWith->setEnabled(false);
}

void PaneContextMenu::BuildItemMenu(QMenu* menu) {
    PaneView* view = &shell_.View();
    QAction* open = menu->addAction(QStringLiteral("&Open"));
    connect(open, &QAction::triggered, menu, [view] { view->OpenItem(false, CommandContext{}); });
    menu->setDefaultAction(open);
    AddOpenWith(menu);
    menu->addSeparator();
    AddCommand(menu, command::ClipboardCut, QStringLiteral("Cu&t"));
    AddCommand(menu, command::ClipboardCopy, QStringLiteral("&Copy"));
    // Paste on one folder entry pastes into that folder.
    PaneItem* single = shell_.SingleSelected();
    Pane& pane = view->Logic();
    // Paste into a folder is offered only for a single selected folder in a pane with a directory,
    // and only if ItemPath gives it a path.
    std::optional<std::string> folder =
        single && single->IsFolder() && !pane.DirectoryPath().empty() ? pane.ItemPath(*single) : std::nullopt;
    if (folder) {
        QAction* paste = menu->addAction(QStringLiteral("&Paste"));
        paste->setEnabled(shell_.ClipboardHasFiles());
        connect(paste, &QAction::triggered, menu, [this, entry = *folder] { shell_.PasteIntoFolder(entry); });
    }
    menu->addSeparator();
    AddCommand(menu, command::Delete, QStringLiteral("&Delete"));
    if (single && pane.ShowsFileSystemFolder()) AddCommand(menu, command::Rename, QStringLiteral("Rena&me"));
    menu->addSeparator();
    AddCommand(menu, command::Properties, QStringLiteral("P&roperties"));
}

void PaneContextMenu::AddShellNew(QMenu* menu) {
    std::vector<std::string> templates = Templates();
    menu->addSeparator();
    QMenu* shellNew = menu->addMenu(QStringLiteral("S&hell new"));
    for (const std::string& path : templates) {
        std::string name = CopyNames::BaseName(path);
        std::size_t dot = name.rfind('.');
        // The last extension is dropped from the shown name: "report.odt" becomes "report" and
        // "data.tar.gz" becomes "data.tar"; a name whose only dot is first stays whole.
        QAction* action = shellNew->addAction(MenuText(dot > 0 && dot != std::string::npos ? name.substr(0, dot) : name));
        connect(action, &QAction::triggered, menu, [this, path] { shell_.NewFromTemplate(path); });
    }
    if (templates.empty()) shellNew->setEnabled(false);
}

void PaneContextMenu::BuildPaneMenu(QMenu* menu) {
    AddCommand(menu, command::NewFile);
    AddCommand(menu, command::NewFolder);
    menu->addSeparator();
    AddCommand(menu, command::ClipboardPaste, QStringLiteral("&Paste"));
    AddCommand(menu, command::PasteShortcut, QStringLiteral("Paste &Link"));
    menu->addSeparator();
    QMenu* sort = menu->addMenu(QStringLiteral("Sort &by"));
    for (int id : {command::SortName, command::SortSize, command::SortDate, command::SortType, command::SortUnsorted})
        AddCommand(sort, id);
    QMenu* style = menu->addMenu(QStringLiteral("&View"));
    for (int id : {command::LargeIcons, command::SmallIcons, command::List, command::Details}) AddCommand(style, id);
    AddCommand(menu, command::Refresh);
    if (shell_.View().Logic().ShowsFileSystemFolder()) AddShellNew(menu);
}

QMenu* PaneContextMenu::Build() {
    // Parented to the pane view, so a menu that is never shown is freed with the view.
    auto* menu = new QMenu(&shell_.View());
    if (shell_.View().Logic().List().SelectedCount() > 0)
        BuildItemMenu(menu);
    else
        BuildPaneMenu(menu);
    return menu;
}

QPoint PaneContextMenu::KeyboardPosition(QAbstractItemView* view) const {
    const PaneList& list = shell_.View().Logic().List();
    // With exactly one selected row the menu sits at it, otherwise at the focused row; no focused
    // row (negative) falls back to the mouse cursor.
    int row = list.SelectedCount() == 1 ? list.SelectedRows().front() : list.Focused();
    if (row < 0) return QCursor::pos();
    QModelIndex index = shell_.View().Model().index(row, PaneListModel::NameColumn);
    // Scrolled into view first so the mapped rectangle lies on screen.
    view->scrollTo(index);
    QRect rect = view->visualRect(index);
    return view->viewport()->mapToGlobal(rect.topLeft() + QPoint(kKeyboardOffsetX, kKeyboardOffsetY));
}

void PaneContextMenu::Open(const QPoint& globalPosition) {
    QMenu* menu = Build();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

bool PaneContextMenu::eventFilter(QObject* watched, QEvent* event) {
    // The current view, which may differ from the watched object when several views are filtered.
    QAbstractItemView* view = shell_.View().CurrentView();
    switch (event->type()) {
        case QEvent::ContextMenu: {
            auto* menuEvent = static_cast<QContextMenuEvent*>(event);
            if (menuEvent->reason() == QContextMenuEvent::Keyboard) {
                Open(KeyboardPosition(view));
            } else if (QGuiApplication::mouseButtons() & Qt::RightButton) {
                pending_ = true;  // opens at release unless a drag starts first
            } else {
                Open(menuEvent->globalPos());
            }
            // Consumed so the view's own context-menu handling does not also run.
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (pending_ && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
                pending_ = false;
                Open(QCursor::pos());
                return true;
            }
            return false;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            bool menuKey = key->key() == Qt::Key_Menu ||
                           (key->key() == Qt::Key_F10 && (key->modifiers() & Qt::ShiftModifier));
            // Menu keys count only when they reach the current view or its viewport, not another
            // filtered view.
            if (!menuKey || (watched != view && watched != view->viewport())) return false;
            Open(KeyboardPosition(view));
            return true;
        }
        default:
            return false;
    }
}

}  // namespace quorvane
