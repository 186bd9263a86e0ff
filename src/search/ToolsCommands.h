#pragma once
// The "T&ools" menu of the main window: Find files (Ctrl+F) asks what to
// look for below the active pane's folder and opens a results window that
// runs the search; Folder data (Ctrl+D) reads the active pane's folder with
// everything below it and opens a statistics window on it. Owns the settings
// these windows share and closes the windows still open when it goes (with
// the main window).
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
class FindResultsWindow;
class FolderStatisticsWindow;
class Namespace;
class Pane;
class SaveChain;
class SettingsStore;
class UserPort;
class FindFilesSettings;
struct FolderDataSettings;
struct GeneralSettings;
class GrepSettings;

class ToolsCommands : public CommandOwner {
public:
    struct Services {
        SettingsStore& store;
        SaveChain* saveChain;        // where the folder-data settings join the exit-time save
        const DriveFolders& drives;  // the drives with their letters, for a drive root's name
        std::function<Pane&()> activePane;
        QWidget* mainWindow;  // whose font the windows take
        const GeneralSettings& general;
        std::shared_ptr<GrepSettings> grep;  // the text options and histories Find files shares
        Namespace& shellNamespace;           // reads the folders to look in
        std::function<Pane&(int index)> paneAt;  // 0 first, 1 second
        std::function<UserPort&()> port;
    };

    explicit ToolsCommands(Services services);
    ~ToolsCommands() override;

    void AddTo(CommandTable& commands) override;
    static QMenu* BuildMenu(QMenuBar* menuBar, CommandRouter& router);

private:
    void FindFiles();
    void ShowFolderData();

    Services services_;
    std::shared_ptr<FolderDataSettings> folderData_;
    std::shared_ptr<FindFilesSettings> findFiles_;
    std::vector<QPointer<FolderStatisticsWindow>> windows_;
    std::vector<QPointer<FindResultsWindow>> findWindows_;
};

}  // namespace quorvane
