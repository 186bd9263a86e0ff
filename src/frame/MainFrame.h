#pragma once
// The main window: two panes side by side in a splitter, the menus built from
// the command tables, and the status bar. It tracks the active pane, routes
// commands to it first, and hosts the panes (title, current directory, drive
// folders, the watcher's hop to the UI thread).
#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/SaveChain.h"
#include "ui/CommandRouter.h"
#include "ui/CommandTable.h"
#include "frame/FrameSettings.h"
#include "panes/PaneHost.h"
#include "panes/PaneView.h"
#include "search/GrepSettings.h"

class QDockWidget;
class QToolBar;

namespace quorvane {

class AddressBar;
class AddressCommandLine;
class DriveBar;
class DriveCommands;
class FrameLayouts;
class PaneFileOperations;
class PaneSplitter;
class ProgramCommands;
class ProgressSBar;
class ThumbCommands;
class ResizableBarSizes;
class TreeBar;
class ToolsCommands;
class WidgetUserPort;
class Namespace;

struct FrameServices {
    Namespace& shellNamespace;
    SettingsStore& store;
    GeneralSettings& general;
    SaveChain& saveChain;  // modules join it to save their sections at exit
    // The text search's options and histories, one set for the program.
    std::shared_ptr<GrepSettings> grep = std::make_shared<GrepSettings>();
};

class MainFrame : public QMainWindow, public PaneHost {
    Q_OBJECT
public:
    MainFrame(FrameServices services, const std::optional<std::string>& leftFolder,
               const std::optional<std::string>& rightFolder);
    ~MainFrame() override;

    UserPort& Port();
    ProgressSBar& StatusBar() { return *statusBar_; }
    PaneView& PaneAt(int index) { return *panes_[index]; }
    PaneView& ActivePane() { return *panes_[activeIndex_]; }
    PaneView& InactivePane() { return *panes_[1 - activeIndex_]; }
    // The file operations the frame attached to a pane (tests swap their runner).
    PaneFileOperations& FileOperations(int index) { return *fileOperations_[index]; }
    void SetActivePane(PaneView* pane);
    CommandRouter& Router() { return *router_; }
    AddressBar& Address() { return *addressBar_; }
    AddressCommandLine& CommandLine() { return *commandLine_; }
    PaneSplitter& Splitter() { return *splitter_; }
    FrameLayouts& Layouts() { return *layouts_; }
    QToolBar& ToolBar() { return *toolBar_; }
    GeneralSettings& General() { return services_.general; }
    // The frame's own stored values (tiling for the next start, tree options).
    FrameSettings& Settings() { return frameSettings_; }
    // Options and the product menu's commands.
    ProgramCommands& Program() { return *program_; }
    DriveCommands& Drives() { return *driveCommands_; }
    DriveBar& DriveButtons() { return *driveBar_; }
    // The thumbnail bar's commands; their Bar() is the "ThumbBar" dock (identifier ThumbBar::kBarId).
    ThumbCommands& Thumbs() { return *thumbCommands_; }
    TreeBar& FolderTreeBar() { return *treeBar_; }
    // Puts the focus in the folder tree; false while the tree bar is hidden.
    bool FocusTreeBar();
    // Docks a resizable bar at the left; its "SizeBar %X" sizes are restored and saved with the bars.
    void AddResizableBar(QDockWidget& bar, int barId);
    // The sizes of the resizable bar with that identifier, or nullptr.
    ResizableBarSizes* ResizableBar(int barId);
    NavigationShared& Navigation() { return shared_.navigation; }
    // Both panes browse to each other's folder, keeping their focused items.
    void SwapPanes();
    bool OpenAddressText(const std::string& text);
    // Flat bars: buttons raised on hover only. Flat or not, the bars move.
    void SetFlatToolbars(bool flat);
    // The arrangement and visibility of the bars, status bar included (saved at close and in layouts).
    QByteArray BarState();
    void RestoreBarState(const QByteArray& state);

    // Pulls the status texts of the active pane (the idle update).
    void UpdateStatusTexts();

    // PaneHost
    bool IsActivePane(const Pane& pane) const override;
    const Pane* OtherPane(const Pane& pane) const override;
    void SetFolderTitle(const std::string& folderDisplayName) override;
    void SetAddressText(const std::string& text, const std::string* fileSystemPath) override;
    void SetCurrentDirectory(const std::string& path) override;
    void RecordDriveFolder(const std::string& path) override;
    bool MouseButtonDown() const override;
    void PostToPane(const Pane& pane, std::function<void()> task) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildCommands();
    void BuildBarCommands();
    void BuildMenus();
    void BuildToolBar();
    void BuildAddressButtons();
    void RestoreBars();
    void SaveFrameState();
    void RestorePlacement();
    void SavePlacement();
    std::vector<const CommandTable*> RoutingOrder() const;
    void Attach(std::unique_ptr<CommandOwner> owner);
    bool PanesSideBySide() const;

    FrameServices services_;
    ProgressSBar* statusBar_ = nullptr;
    AddressBar* addressBar_ = nullptr;
    AddressCommandLine* commandLine_ = nullptr;  // owned in owners_
    PaneShared shared_;
    std::unique_ptr<WidgetUserPort> port_;
    PaneSplitter* splitter_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    std::unique_ptr<FrameLayouts> layouts_;
    FrameSettings frameSettings_;
    PaneView* panes_[2] = {nullptr, nullptr};
    PaneFileOperations* fileOperations_[2] = {nullptr, nullptr};
    int activeIndex_ = 0;
    CommandTable commands_;
    std::vector<std::unique_ptr<CommandOwner>> owners_;  // of commands in commands_
    std::unique_ptr<ToolsCommands> tools_;
    ProgramCommands* program_ = nullptr;  // owned in owners_
    DriveCommands* driveCommands_ = nullptr;  // owned in owners_
    DriveBar* driveBar_ = nullptr;
    ThumbCommands* thumbCommands_ = nullptr;  // owned in owners_
    TreeBar* treeBar_ = nullptr;
    std::vector<ResizableBarSizes*> resizableBars_;
    CommandRouter* router_ = nullptr;
    QMetaObject::Connection focusWatch_;
    bool closed_ = false;
    bool initialSplitApplied_ = false;
};

}  // namespace quorvane
