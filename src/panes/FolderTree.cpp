/*
 * Keeps a lazily read tree of folders whose root node stands for the desktop. An expanded node
 * owns a PaneFolder listing of its sub-folders and one child node per listed item, in the
 * listing's sort order. Expand, Collapse, Refresh and the removals and insertions they make report
 * to an optional observer in before/after pairs with row ranges, and keep each child's row equal
 * to its index. Watchers post change notices carrying the node's serial, so a notice for a branch
 * that has since been collapsed or expanded anew finds no node and is dropped. Locate walks down
 * to a location, expanding each level.
 */
#include "panes/FolderTree.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <unordered_set>

#include "core/PathComponents.h"
#include "panes/ItemComparer.h"
#include "shell/FileSystemFolderProvider.h"
#include "shell/Mounts.h"

namespace quorvane {
namespace {

bool IsFolderOnDisk(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// File-system folders list their sub-folders by name; any other folder keeps its own order.
SortRequest OrderOf(const PaneFolder& listing) {
    SortRequest request;
    request.key = SortKey::Name;
    // Namespace order applies to any listing that is not a file-system folder and to one without a
    // path.
    request.namespaceOrder = listing.Kind() != FolderKind::FileSystemFolder || listing.Path().empty();
    return request;
}

// The path's components after the drive's root, in order.
std::vector<std::string> ComponentsBelow(const std::string& root, const std::string& path) {
    // For root "/media/usb" and path "/media/usb/a/b", start is 11 and the components are "a" and
    // "b". Root "/" starts at 1, and a path no longer than the root gives no components.
    std::size_t start = root == "/" ? 1 : root.size() + 1;
    return start < path.size() ? PathComponents(std::string_view(path).substr(start)) : std::vector<std::string>{};
}

}  // namespace

FolderTree::FolderTree(Namespace& shellNamespace, Poster post, std::function<Options()> options)
    : namespace_(shellNamespace), post_(std::move(post)), options_(std::move(options)),
      root_(std::make_unique<FolderTreeNode>()) {}

// Children go before the listings that hold their items; each listing stops its watcher.
FolderTree::~FolderTree() { root_.reset(); }

std::string FolderTree::LocationOf(const FolderTreeNode& node) const {
    // Only the root node has no item; it stands for the desktop.
    if (!node.item) return kDesktop;
    if (!node.item->location.empty()) return node.item->location;
    // An item without its own location is named within its parent's listing, so the parent must
    // still be expanded.
    return JoinPath(node.parent->listing->Path(), node.item->name);
}

std::string FolderTree::PathOf(const FolderTreeNode& node) const {
    std::string location = LocationOf(node);
    return !location.empty() && location[0] == '/' ? location : std::string();
}

std::unique_ptr<FolderTreeNode> FolderTree::MakeNode(FolderTreeNode& parent, PaneItem* item) {
    auto node = std::make_unique<FolderTreeNode>();
    node->parent = &parent;
    node->item = item;
    // Folders are first marked as having children; whether they really do is learned only on
    // Expand.
    node->hasChildren = item->IsFolder();
    item->viewState = ItemViewState::Shown;  // so that a refresh reports it when it goes
    return node;
}

void FolderTree::SortChildren(FolderTreeNode& node, std::vector<PaneItem*>& items) const {
    SortItems(items, OrderOf(*node.listing));
}

int FolderTree::InsertPosition(const FolderTreeNode& node, const PaneItem& item) const {
    SortRequest order = OrderOf(*node.listing);
    // The binary search relies on the children already being sorted in the same order; the result
    // is the first row that does not sort before the item.
    auto at = std::lower_bound(node.children.begin(), node.children.end(), &item,
                               [&](const std::unique_ptr<FolderTreeNode>& child, const PaneItem* wanted) {
                                   return CompareItems(*child->item, *wanted, order) < 0;
                               });
    return static_cast<int>(at - node.children.begin());
}

bool FolderTree::Expand(FolderTreeNode& node) {
    if (node.Expanded()) return !node.children.empty();
    Options options = options_();
    std::uint32_t flags = enumflags::Folders | (options.includeHidden ? enumflags::IncludeHidden : 0);
    auto listing = std::make_unique<PaneFolder>(namespace_, flags);
    // A failed open, or a folder with no sub-folders, loses its expander.
    if (listing->Open(LocationOf(node), true) == EnumerateResult::Failed || listing->Items().empty()) {
        Unexpandable(node);
        return false;
    }
    std::vector<PaneItem*> items;
    items.reserve(listing->Items().size());
    for (auto& item : listing->Items()) items.push_back(item.get());
    node.listing = std::move(listing);
    // Each expansion gets a new serial, so notices from an earlier listing of this node no longer
    // match it.
    node.serial = nextSerial_++;
    SortChildren(node, items);
    // One insertion for the whole branch, however many sub-folders it has.
    std::vector<std::unique_ptr<FolderTreeNode>> children;
    children.reserve(items.size());
    for (PaneItem* item : items) {
        children.push_back(MakeNode(node, item));
        children.back()->row = static_cast<int>(children.size()) - 1;
    }
    // The children are assigned between the two observer calls, which cover rows 0 to n-1.
    if (observer_) observer_->ChildrenInserting(node, 0, static_cast<int>(children.size()) - 1);
    node.children = std::move(children);
    if (observer_) observer_->ChildrenInserted();
    if (options.watch) StartWatching(node);
    return true;
}

void FolderTree::Unexpandable(FolderTreeNode& node) {
    Collapse(node);
    // Collapse sets hasChildren back for a folder item, so it is cleared afterwards and reported
    // again.
    node.hasChildren = false;
    if (observer_) observer_->NodeChanged(node);
}

void FolderTree::Collapse(FolderTreeNode& node) {
    if (!node.children.empty()) {
        if (observer_) observer_->ChildrenRemoving(node, 0, static_cast<int>(node.children.size()) - 1);
        node.children.clear();
        if (observer_) observer_->ChildrenRemoved();
    }
    // The children are cleared before the listing goes, since their item pointers point into it.
    node.listing.reset();
    bool mark = !node.item || node.item->IsFolder();
    if (mark != node.hasChildren) {
        node.hasChildren = mark;
        if (observer_) observer_->NodeChanged(node);
    }
}

void FolderTree::StartWatching(FolderTreeNode& node) {
    const PaneFolder& listing = *node.listing;
    if (listing.Kind() != FolderKind::FileSystemFolder || listing.Path().empty()) return;
    std::optional<Mount> drive = Mounts::DriveOf(listing.Path(), Drives());
    if (drive && (drive->network || drive->optical)) return;  // such folders change only by refresh
    FolderWatcher::Options watchOptions;
    watchOptions.foldersOnly = true;
    watchOptions.removable = drive && drive->removable;
    // The callback captures the serial instead of the node, and the posted task looks the node up
    // again, so a collapse in between leaves the task nothing to touch.
    std::uint64_t serial = node.serial;
    auto watcher = std::make_unique<FolderWatcher>(listing.Path(), watchOptions, [this, serial] {
        post_([this, serial] { OnChangeNotice(serial); });
    });
    // A watcher that fails to start is discarded, and the branch goes unwatched.
    if (watcher->Start()) node.listing->AttachWatcher(std::move(watcher));
}

// The mount table is read again only after a while: a walk down a deep path asks once, not per level.
const std::vector<Mount>& FolderTree::Drives() {
    auto now = std::chrono::steady_clock::now();
    if (!drivesRead_ || now - *drivesRead_ > std::chrono::seconds(2)) {
        drives_ = Mounts::Drives();
        drivesRead_ = now;
    }
    return drives_;
}

void FolderTree::SetChangeReports(FolderTreeNode& node, bool enabled) {
    if (node.listing && node.listing->Watcher()) node.listing->Watcher()->SetNotificationsEnabled(enabled);
}

FolderTreeNode* FolderTree::FindExpanded(std::uint64_t serial) {
    std::vector<FolderTreeNode*> pending{root_.get()};
    while (!pending.empty()) {
        FolderTreeNode* node = pending.back();
        pending.pop_back();
        // Collapse keeps a node's old serial, so collapsed nodes are skipped before the serial
        // test and their subtrees are not searched.
        if (!node->Expanded()) continue;
        if (node->serial == serial) return node;
        for (auto& child : node->children)
            if (child->Expanded()) pending.push_back(child.get());
    }
    return nullptr;
}

void FolderTree::OnChangeNotice(std::uint64_t serial) {
    FolderTreeNode* node = FindExpanded(serial);
    if (!node) return;
    const PaneFolder& listing = *node->listing;
    // While reports are paused, a notice is dropped rather than deferred.
    if (FolderWatcher* watcher = listing.Watcher(); watcher && !watcher->NotificationsEnabled()) return;
    bool fileSystem = listing.Kind() == FolderKind::FileSystemFolder;
    if (fileSystem && !IsFolderOnDisk(listing.Path())) return;  // gone: no longer refreshed
    Refresh(*node);
}

// Runs of neighbouring rows go in one removal each, from the last run back.
void FolderTree::RemoveChildrenOf(FolderTreeNode& node, const std::vector<PaneItem*>& removed) {
    if (removed.empty()) return;
    std::unordered_set<const PaneItem*> gone(removed.begin(), removed.end());
    auto& children = node.children;
    int row = static_cast<int>(children.size()) - 1;
    // Working from the last row means an erase never shifts rows still to be scanned: rows 1, 2
    // and 4 of six go as 4 first, then 1 to 2.
    while (row >= 0) {
        if (!gone.count(children[row]->item)) {
            --row;
            continue;
        }
        int last = row;
        while (row > 0 && gone.count(children[row - 1]->item)) --row;
        if (observer_) observer_->ChildrenRemoving(node, row, last);
        children.erase(children.begin() + row, children.begin() + last + 1);
        // Rows after the run are renumbered before the observer hears that the removal has ended.
        Renumber(node, row);
        if (observer_) observer_->ChildrenRemoved();
        --row;
    }
}

void FolderTree::Renumber(FolderTreeNode& node, std::size_t from) {
    for (std::size_t row = from; row < node.children.size(); ++row) node.children[row]->row = static_cast<int>(row);
}

void FolderTree::Refresh(FolderTreeNode& node) {
    if (!node.Expanded()) return;
    std::optional<RefreshChanges> changes = node.listing->Refresh();
    if (!changes) {
        Unexpandable(node);
        return;
    }
    RemoveChildrenOf(node, changes->removed);
    // The removed items are freed only after no child node refers to them.
    node.listing->FreeRemovedItems();
    for (PaneItem* added : changes->added) {
        // Each addition goes in at its sorted row, with its own observer pair.
        int row = InsertPosition(node, *added);
        if (observer_) observer_->ChildrenInserting(node, row, row);
        node.children.insert(node.children.begin() + row, MakeNode(node, added));
        Renumber(node, row);
        if (observer_) observer_->ChildrenInserted();
    }
    if (node.children.empty()) {
        Unexpandable(node);
        return;
    }
    for (auto& child : node.children) {
        bool mark = child->item->IsFolder();
        // Only collapsed children are updated; an expanded child's mark follows its own listing.
        if (child->Expanded() || mark == child->hasChildren) continue;
        child->hasChildren = mark;
        if (observer_) observer_->NodeChanged(*child);
    }
}

FolderTreeNode* FolderTree::ChildWithLocation(FolderTreeNode& node, const std::string& location) {
    for (auto& child : node.children)
        if (child->item->location == location) return child.get();
    return nullptr;
}

FolderTreeNode* FolderTree::ChildNamed(FolderTreeNode& node, const std::string& name) {
    for (auto& child : node.children)
        if (child->item->location.empty() && child->item->name == name) return child.get();
    return nullptr;
}

// The drive whose root is the longest one holding the path.
FolderTreeNode* FolderTree::DriveHolding(FolderTreeNode& computer, const std::string& path) {
    FolderTreeNode* best = nullptr;
    for (auto& child : computer.children) {
        const std::string& root = child->item->location;
        if (root.empty() || root[0] != '/' || !Mounts::IsWithin(path, root)) continue;
        // Of the roots that hold the path, the longest wins: "/home" beats "/" for "/home/a".
        if (!best || root.size() > best->item->location.size()) best = child.get();
    }
    return best;
}

FolderTreeNode* FolderTree::Locate(const std::string& location) {
    if (location.empty()) return nullptr;
    if (location == kDesktop) return root_.get();
    if (!Expand(*root_)) return nullptr;
    // A location that is not an absolute path is matched only among the desktop's direct children.
    if (location[0] != '/') return ChildWithLocation(*root_, location);
    std::string path = NormalizePath(location);
    // Absolute paths go down through the kComputer child and then the drive holding them.
    FolderTreeNode* node = ChildWithLocation(*root_, kComputer);
    if (!node || !Expand(*node)) return nullptr;
    node = DriveHolding(*node, path);
    if (!node) return nullptr;
    // The drive root is normalized like the path, so the component split lines up.
    for (const std::string& name : ComponentsBelow(NormalizePath(node->item->location), path)) {
        bool readBefore = node->Expanded();
        if (!Expand(*node)) return nullptr;
        FolderTreeNode* child = ChildNamed(*node, name);
        // A branch read earlier may not know a folder made since (its notice still on the way, or unwatched).
        if (!child && readBefore) {
            Refresh(*node);
            // Refresh may have made the node unexpandable and emptied its children, so the node is
            // searched again only while it is still expanded.
            child = node->Expanded() ? ChildNamed(*node, name) : nullptr;
        }
        if (!child) return nullptr;
        node = child;
    }
    return node;
}

}  // namespace quorvane
