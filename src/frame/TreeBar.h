#pragma once
// The folder tree bar ("TreeBar", identifier 59401): a resizable docked bar
// holding the folder tree. Selecting a node makes the active pane browse to
// it; the tree can follow the active pane. While the tree has the focus its
// own commands (clipboard and delete on the selected node) come first. It
// owns the commands that show it, keep it in sync and locate the pane's folder.
#include <QDockWidget>
#include <functional>
#include <optional>
#include <string>

#include "core/GeneralSettings.h"
#include "core/UserPort.h"
#include "frame/FrameSettings.h"
#include "panes/FolderTree.h"
#include "shell/FileOperationTypes.h"
#include "shell/Namespace.h"
#include "ui/CommandTable.h"

namespace quorvane {

class FolderTreeModel;
class FolderTreeView;
class PaneFileOperations;
class PaneView;
struct FileListData;
struct FolderTreeNode;

struct TreeBarServices {
    Namespace& shellNamespace;
    GeneralSettings& general;  // bKeepTreeInSync, bShowHiddenFiles
    FrameSettings& settings;   // binTreeOptions, msTreeAutoCDDelay
    UserPort& port;
    std::function<PaneView&()> activePane;
    std::function<PaneFileOperations&()> activeOperations;
    // Puts the focus in the address bar; false when it is not visible.
    std::function<bool()> focusAddressBar;
};

class TreeBar : public QDockWidget, public CommandOwner {
    Q_OBJECT
public:
    static constexpr int kBarId = 59401;

    TreeBar(TreeBarServices services, QWidget* parent);
    ~TreeBar() override;

    FolderTreeView& View() { return *view_; }
    FolderTreeModel& Model() { return *model_; }
    // The tree's own commands, routed first while the tree has the focus.
    const CommandTable& Commands() const { return commands_; }
    bool TreeHasFocus() const;
    // Puts the focus in the tree; false while the bar is hidden.
    bool FocusTree();

    // Selects the folder's node, reading the branches on the way; false (selection
    // unchanged) when the folder cannot be reached from the desktop.
    bool LocateInTree(const std::string& location);
    // "L&ocate in tree": the active pane's folder, while the bar is visible.
    void LocateActivePaneFolder();
    // The active pane's folder changed or another pane became active.
    void FollowActivePane();
    void OpenSelectedNode();
    void DeleteSelected(bool permanent);

    // The frame's commands of the bar: "Folder &Tree", "&Keep tree in sync", "L&ocate in tree".
    void AddTo(CommandTable& commands) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildTreeCommands();
    void Shown();
    void ShowContextMenu(const QPoint& globalPosition);
    void CutOrCopySelected(bool cut);
    void PasteIntoSelected(std::optional<Transfer> transfer);
    void DropInto(const std::string& folder, int effect, const FileListData& data);
    // The selected node's folder when it is a file-system item (cut, copy, delete), else "".
    std::string SelectedItemPath() const;
    // The folder pastes and drops on a node go into, else "".
    std::string FolderForDrops(const FolderTreeNode& node) const;
    FolderTree::Options TreeOptions() const;

    TreeBarServices services_;
    FolderTreeModel* model_ = nullptr;
    FolderTreeView* view_ = nullptr;
    CommandTable commands_;
};

}  // namespace quorvane
