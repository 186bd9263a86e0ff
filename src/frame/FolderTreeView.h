#pragma once
// The tree control of the tree bar: a tree view over FolderTreeModel that
// takes every key, reads a branch when it expands and frees it when it
// collapses, and turns the user's input into the bar's requests: open the
// selected node (Return, a single click, the hands-free delay), move the
// focus (Tab, Esc, Shift+Tab, Ctrl+Tab), the context menu of a node, and
// drops of files on a node, with the node under the pointer expanding after
// the delay.
#include <QPersistentModelIndex>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <string>

namespace quorvane {

class FolderTreeModel;
struct FolderTreeNode;
struct FileListData;

class FolderTreeView : public QTreeView {
    Q_OBJECT
public:
    struct Handlers {
        std::function<int()> options;  // binTreeOptions
        std::function<int()> delay;    // msTreeAutoCDDelay, already bounded
        std::function<void()> openSelected;
        std::function<void()> focusPane;             // Tab, Esc
        std::function<void()> focusAddressOrPane;    // Shift+Tab, Ctrl+Tab
        std::function<void(const QPoint& globalPosition)> contextMenu;  // on the selected node
        // The folder a drop on the node goes into ("" when it takes none).
        std::function<std::string(const FolderTreeNode&)> dropFolder;
        std::function<void(const std::string& folder, int effect, const FileListData& data)> drop;
    };

    FolderTreeView(FolderTreeModel& model, Handlers handlers, QWidget* parent = nullptr);

    FolderTreeModel& Model() { return model_; }
    FolderTreeNode* SelectedNode() const;
    // Selects the node as the program: the selection change opens nothing.
    void SelectByProgram(const QModelIndex& index);
    // Expands the view down to the index (its ancestors), so that it shows.
    void RevealIndex(const QModelIndex& index);
    bool HandsFreePending() const { return handsFree_.isActive(); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnExpanded(const QModelIndex& index);
    void OnCollapsed(const QModelIndex& index);
    void OnHoverTimer();
    bool OnLabel(const QModelIndex& index, const QPoint& point) const;
    int DropEffectAt(QDropEvent* event, std::string* folder) const;

    FolderTreeModel& model_;
    Handlers handlers_;
    bool programSelection_ = false;
    QTimer handsFree_;
    QTimer hover_;
    QPersistentModelIndex hoverIndex_;
    QPersistentModelIndex clickIndex_;
};

}  // namespace quorvane
