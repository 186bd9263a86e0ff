#pragma once
// The folder tree of the tree bar, without widgets: the namespace from the
// desktop down, read one branch at a time. A node's sub-folders are read (with
// the pane item model) when it expands and freed when it collapses; an
// expanded file-system folder can be watched, its change notices coming back
// through the poster on the owner's thread. An observer hears every change of
// the structure before and after it happens, so a view model can follow.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "panes/PaneFolder.h"
#include "shell/Mounts.h"

namespace quorvane {

// The bits of binTreeOptions.
namespace treeoptions {
constexpr int SingleClickOpens = 1;   // and a keyboard selection opens after the delay
constexpr int HoverExpands = 2;       // a node the pointer rests on while dragging expands
constexpr int NoWatching = 4;         // expanded file-system folders are not watched
constexpr int FocusPaneAfterOpen = 8;
}  // namespace treeoptions

struct FolderTreeNode {
    FolderTreeNode* parent = nullptr;
    PaneItem* item = nullptr;  // held by the parent's listing; none for the root (the desktop)
    bool hasChildren = true;   // the expander is shown
    std::unique_ptr<PaneFolder> listing;                    // while expanded
    std::vector<std::unique_ptr<FolderTreeNode>> children;  // while expanded, in display order
    std::uint64_t serial = 0;  // names the expansion its change notices belong to
    int row = 0;               // the position among the parent's children (0 for the root)

    bool Expanded() const { return listing != nullptr; }
};

class FolderTreeObserver {
public:
    virtual ~FolderTreeObserver() = default;
    virtual void ChildrenInserting(FolderTreeNode& parent, int first, int last) = 0;
    virtual void ChildrenInserted() = 0;
    virtual void ChildrenRemoving(FolderTreeNode& parent, int first, int last) = 0;
    virtual void ChildrenRemoved() = 0;
    // The node's expander mark changed.
    virtual void NodeChanged(FolderTreeNode& node) = 0;
};

class FolderTree {
public:
    // Runs a task later on the tree's own thread, or drops it once the tree is
    // gone; called from watcher threads.
    using Poster = std::function<void(std::function<void()>)>;
    struct Options {
        bool watch = true;
        bool includeHidden = false;
    };

    static constexpr const char* kDesktop = "desktop:";
    static constexpr const char* kComputer = "computer:";

    FolderTree(Namespace& shellNamespace, Poster post, std::function<Options()> options);
    ~FolderTree();
    FolderTree(const FolderTree&) = delete;
    FolderTree& operator=(const FolderTree&) = delete;

    void SetObserver(FolderTreeObserver* observer) { observer_ = observer; }
    FolderTreeNode& Root() { return *root_; }

    // "desktop:" for the root, a virtual item's own location, else the path.
    std::string LocationOf(const FolderTreeNode& node) const;
    // The file-system path of the node's folder, or "" when it has none.
    std::string PathOf(const FolderTreeNode& node) const;

    // Reads the node's sub-folders. false (and no expander any more) when the
    // folder cannot be read or has none.
    bool Expand(FolderTreeNode& node);
    // Frees the branch; the expander follows the item again.
    void Collapse(FolderTreeNode& node);
    // Reads an expanded node afresh: new sub-folders get nodes, vanished ones lose theirs.
    void Refresh(FolderTreeNode& node);
    // The change notice of an expansion: refreshed when that expansion is still
    // there and its folder still exists.
    void OnChangeNotice(std::uint64_t serial);
    // Switches the change reports of an expanded node's watcher.
    void SetChangeReports(FolderTreeNode& node, bool enabled);

    // Walks from the root to the folder, expanding as it goes; the node, or
    // nullptr when the walk stopped (nothing is collapsed again).
    FolderTreeNode* Locate(const std::string& location);
    // The expanded node of that expansion, or nullptr.
    FolderTreeNode* FindExpanded(std::uint64_t serial);

private:
    std::unique_ptr<FolderTreeNode> MakeNode(FolderTreeNode& parent, PaneItem* item);
    void SortChildren(FolderTreeNode& node, std::vector<PaneItem*>& items) const;
    int InsertPosition(const FolderTreeNode& node, const PaneItem& item) const;
    void RemoveChildrenOf(FolderTreeNode& node, const std::vector<PaneItem*>& removed);
    static void Renumber(FolderTreeNode& node, std::size_t from);
    void Unexpandable(FolderTreeNode& node);
    void StartWatching(FolderTreeNode& node);
    FolderTreeNode* ChildWithLocation(FolderTreeNode& node, const std::string& location);
    FolderTreeNode* ChildNamed(FolderTreeNode& node, const std::string& name);
    FolderTreeNode* DriveHolding(FolderTreeNode& computer, const std::string& path);
    const std::vector<Mount>& Drives();

    Namespace& namespace_;
    Poster post_;
    std::function<Options()> options_;
    FolderTreeObserver* observer_ = nullptr;
    std::unique_ptr<FolderTreeNode> root_;
    std::uint64_t nextSerial_ = 1;
    std::vector<Mount> drives_;
    std::optional<std::chrono::steady_clock::time_point> drivesRead_;
};

}  // namespace quorvane
