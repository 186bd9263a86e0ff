#include "search/ToolsCommands.h"

#include <QMenu>
#include <QMenuBar>

#include "panes/DriveFolders.h"
#include "panes/Pane.h"
#include "search/FolderDataCommand.h"
#include "search/FolderDataSettings.h"
#include "search/FolderStatisticsWindow.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

namespace quorvane {

ToolsCommands::ToolsCommands(Services services)
    : services_(std::move(services)), folderData_(std::make_shared<FolderDataSettings>()) {}

ToolsCommands::~ToolsCommands() {
    for (const QPointer<FolderStatisticsWindow>& window : windows_) delete window.data();
}

void ToolsCommands::AddTo(CommandTable& commands) {
    commands.AddPlain(
        command::FolderData, "Folder &data...", {QKeySequence(Qt::CTRL | Qt::Key_D)},
        "Display statistics about this folder and its sub-folders", [this] { ShowFolderData(); },
        [this] { return CommandState{services_.activePane().ShowsFileSystemFolder(), std::nullopt}; });
}

QMenu* ToolsCommands::BuildMenu(QMenuBar* menuBar, CommandRouter& router) {
    QMenu* tools = menuBar->addMenu(QStringLiteral("T&ools"));
    router.AddToMenu(tools, {command::FolderData});
    return tools;
}

void ToolsCommands::ShowFolderData() {
    Pane& pane = services_.activePane();
    if (!pane.ShowsFileSystemFolder()) return;
    FolderDataSettings::LoadOnce(folderData_, services_.store, services_.saveChain);
    std::optional<FolderData> data = ReadFolderData(pane, services_.drives.Drives());
    if (!data) return;
    std::erase_if(windows_, [](const QPointer<FolderStatisticsWindow>& window) { return window.isNull(); });
    auto* window = new FolderStatisticsWindow(
        std::move(*data), FolderStatisticsWindow::Services{folderData_, services_.activePane, pane.Port()},
        services_.mainWindow->font());
    windows_.emplace_back(window);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace quorvane
