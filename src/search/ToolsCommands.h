#pragma once
// The "T&ools" menu of the main window: Folder data (Ctrl+D) reads the
// active pane's folder with everything below it and opens a statistics
// window on it. Owns the statistics windows' shared settings and closes the
// windows still open when it goes (with the main window).
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "ui/CommandTable.h"

class QFont;
class QMenu;
class QMenuBar;
class QWidget;

namespace quorvane {

class CommandRouter;
class DriveFolders;
class FolderStatisticsWindow;
class Pane;
class SaveChain;
class SettingsStore;
struct FolderDataSettings;

class ToolsCommands : public CommandOwner {
public:
    struct Services {
        SettingsStore& store;
        SaveChain* saveChain;        // where the folder-data settings join the exit-time save
        const DriveFolders& drives;  // the drives with their letters, for a drive root's name
        std::function<Pane&()> activePane;
        QWidget* mainWindow;  // whose font the windows take
    };

    explicit ToolsCommands(Services services);
    ~ToolsCommands() override;

    void AddTo(CommandTable& commands) override;
    static QMenu* BuildMenu(QMenuBar* menuBar, CommandRouter& router);

private:
    void ShowFolderData();

    Services services_;
    std::shared_ptr<FolderDataSettings> folderData_;
    std::vector<QPointer<FolderStatisticsWindow>> windows_;
};

}  // namespace quorvane
