/*
 * Registers two commands of the Tools menu. Each command acts on the active pane only when that
 * pane shows a file-system folder; this condition drives the commands' enabled state and is
 * checked again when they run. Each opened window is tracked through a QPointer. Windows already
 * destroyed leave null entries, which are pruned before each new window is added. The destructor
 * deletes the windows that are still alive. The two settings objects are shared with every window
 * of their kind.
 */
#include "search/ToolsCommands.h"

#include <QMenu>
#include <QMenuBar>

#include "panes/DriveFolders.h"
#include "panes/Pane.h"
#include "search/FindFilesDialog.h"
#include "search/FindFilesSettings.h"
#include "search/FindResultsWindow.h"
#include "search/FolderDataCommand.h"
#include "search/FolderDataSettings.h"
#include "search/FolderStatisticsWindow.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

namespace quorvane {

ToolsCommands::ToolsCommands(Services services)
    : services_(std::move(services)),
      folderData_(std::make_shared<FolderDataSettings>()),
      findFiles_(std::make_shared<FindFilesSettings>()) {}

ToolsCommands::~ToolsCommands() {
    // A window already destroyed leaves a null QPointer, and deleting null does nothing.
    for (const QPointer<FolderStatisticsWindow>& window : windows_) delete window.data();
    for (const QPointer<FindResultsWindow>& window : findWindows_) delete window.data();
}

void ToolsCommands::AddTo(CommandTable& commands) {
    // One state function serves both commands, so both are enabled under the same condition.
    auto fileSystem = [this] { return CommandState{services_.activePane().ShowsFileSystemFolder(), std::nullopt}; };
    commands.AddPlain(
        command::FindFiles, "&Find files...", {QKeySequence(Qt::CTRL | Qt::Key_F)},
        "Find files or folders by name, date, size or contents", [this] { FindFiles(); }, fileSystem);
    commands.AddPlain(
        command::FolderData, "Folder &data...", {QKeySequence(Qt::CTRL | Qt::Key_D)},
        "Display statistics about this folder and its sub-folders", [this] { ShowFolderData(); }, fileSystem);
}

QMenu* ToolsCommands::BuildMenu(QMenuBar* menuBar, CommandRouter& router) {
    QMenu* tools = menuBar->addMenu(QStringLiteral("T&ools"));
    // BuildMenu is static: the menu takes its entries from the router's commands, not from this
    // object.
    router.AddToMenu(tools, {command::FindFiles, command::FolderData});
    return tools;
}

void ToolsCommands::FindFiles() {
    Pane& pane = services_.activePane();
    // The command can still be invoked when its state says otherwise, so the condition is checked
    // again.
    if (!pane.ShowsFileSystemFolder()) return;
    FindFilesDialogServices dialogServices{services_.store,  services_.saveChain, services_.general,
                                           *services_.grep,  findFiles_,          services_.shellNamespace,
                                           services_.drives, services_.port(),    {}};
    std::optional<FindRecord> record = AskFindFiles(services_.mainWindow, pane.DirectoryPath(), dialogServices);
    // A nullopt record means the dialog produced no search, so no window is opened.
    if (!record) return;
    // Entries for closed windows are dropped here so the list does not grow with every search.
    std::erase_if(findWindows_, [](const QPointer<FindResultsWindow>& window) { return window.isNull(); });
    // The returned window is kept only so the destructor can close it if it is still open.
    findWindows_.emplace_back(FindResultsWindow::Open(
        std::move(*record), FindResultsServices{services_.store, services_.saveChain, services_.general,
                                                services_.port(), services_.activePane, services_.paneAt}));
}

void ToolsCommands::ShowFolderData() {
    Pane& pane = services_.activePane();
    if (!pane.ShowsFileSystemFolder()) return;
    // The folder-data settings are loaded here, before a window can use them.
    FolderDataSettings::LoadOnce(folderData_, services_.store, services_.saveChain);
    std::optional<FolderData> data = ReadFolderData(pane, services_.drives.Drives());
    // When the folder cannot be read into data, no window is opened.
    if (!data) return;
    std::erase_if(windows_, [](const QPointer<FolderStatisticsWindow>& window) { return window.isNull(); });
    // The window is created with a raw new and has no parent; the only owner is this object's
    // destructor, through windows_.
    auto* window = new FolderStatisticsWindow(
        std::move(*data), FolderStatisticsWindow::Services{folderData_, services_.activePane, pane.Port()},
        services_.mainWindow->font());
    windows_.emplace_back(window);
    // Showing, raising and activating brings the new window to the front.
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace quorvane
