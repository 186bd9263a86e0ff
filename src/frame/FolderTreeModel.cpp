/*
 * Adapts a FolderTree to QAbstractItemModel: each index carries a pointer to its FolderTreeNode,
 * and a node's row comes from the node itself. The model registers itself as the tree's observer
 * and turns the tree's structure callbacks into begin/end insert and remove calls and dataChanged
 * signals. It also keeps the bold (selected) node, which affects both the font and the icon it
 * reports.
 */
#include "frame/FolderTreeModel.h"

#include <QFont>
#include <QIcon>

#include "panes/ItemIconProvider.h"
#include "shell/FileListFormats.h"
#include "ui/QStringBytes.h"

namespace quorvane {

FolderTreeModel::FolderTreeModel(Namespace& shellNamespace, std::function<FolderTree::Options()> options,
                                 QObject* parent)
    : QAbstractItemModel(parent) {
    // A notice queued for a model that is gone by then is dropped with it.
    auto post = [this](std::function<void()> task) { QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection); };
    // The tree gets the post function, so it can hand tasks to this object's event queue.
    tree_ = std::make_unique<FolderTree>(shellNamespace, post, std::move(options));
    tree_->SetObserver(this);
}

FolderTreeModel::~FolderTreeModel() {
    // Clearing the observer first keeps the tree's own teardown from calling back into a model
    // that is being destroyed.
    tree_->SetObserver(nullptr);
    tree_.reset();
}

FolderTreeNode* FolderTreeModel::NodeAt(const QModelIndex& index) const {
    // The node pointer stored by createIndex in IndexOf is read back here, so the index stands for
    // the node itself.
    return index.isValid() ? static_cast<FolderTreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex FolderTreeModel::IndexOf(const FolderTreeNode* node) const {
    if (!node) return {};
    return createIndex(node->row, 0, const_cast<FolderTreeNode*>(node));
}

void FolderTreeModel::SetBoldNode(const FolderTreeNode* node) {
    if (node == bold_) return;
    const FolderTreeNode* before = bold_;
    bold_ = node;
    // Both the old and the new bold node repaint; a nullptr turns into an invalid index and is
    // skipped.
    for (const FolderTreeNode* changed : {before, node}) {
        QModelIndex at = IndexOf(changed);
        if (at.isValid()) emit dataChanged(at, at, {Qt::FontRole, Qt::DecorationRole});
    }
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    // Only row 0 exists at the top, and it is the root (the desktop).
    if (!parent.isValid()) return row == 0 ? IndexOf(&tree_->Root()) : QModelIndex();
    FolderTreeNode* node = NodeAt(parent);
    if (row >= static_cast<int>(node->children.size())) return {};
    return IndexOf(node->children[row].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const {
    FolderTreeNode* node = NodeAt(child);
    return node ? IndexOf(node->parent) : QModelIndex();
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return 1;
    return static_cast<int>(NodeAt(parent)->children.size());
}

int FolderTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool FolderTreeModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid()) return true;
    FolderTreeNode* node = NodeAt(parent);
    // Before its branch is read, the node's own hasChildren flag decides whether an expander
    // shows; once the node is expanded, the real children decide.
    return node->Expanded() ? !node->children.empty() : node->hasChildren;
}

QVariant FolderTreeModel::IconOf(FolderTreeNode& node) const {
    if (!node.item) return QIcon::fromTheme(QStringLiteral("user-desktop"));
    // The bold node whose location is empty gets the theme's open-folder icon when the theme has
    // one; in every other case the item icon provider supplies the icon.
    if (&node == bold_ && node.item->location.empty()) {
        static const QIcon open = QIcon::fromTheme(QStringLiteral("folder-open"));
        if (!open.isNull()) return open;
    }
    return ItemIconProvider::Instance().IconFor(*node.item, false);
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const {
    FolderTreeNode* node = NodeAt(index);
    if (!node) return {};
    switch (role) {
        case Qt::DisplayRole:
            // A node without an item is the desktop root.
            return node->item ? QStringFromBytes(node->item->DisplayName()) : QStringLiteral("Desktop");
        case Qt::DecorationRole:
            return IconOf(*node);
        case Qt::FontRole:
            if (node == bold_) {
                QFont font;
                font.setBold(true);
                return font;
            }
            return {};
        default:
            return {};
    }
}

Qt::ItemFlags FolderTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList FolderTreeModel::mimeTypes() const {
    return {QString::fromLatin1(FileListFormats::kUriList), QString::fromLatin1(FileListFormats::kGnomeCopiedFiles)};
}

Qt::DropActions FolderTreeModel::supportedDropActions() const {
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

void FolderTreeModel::ChildrenInserting(FolderTreeNode& parent, int first, int last) {
    // Every ChildrenInserting is followed by ChildrenInserted, which ends the insertion that
    // begins here; the same pairing holds for removals.
    beginInsertRows(IndexOf(&parent), first, last);
}

void FolderTreeModel::ChildrenInserted() { endInsertRows(); }

void FolderTreeModel::ChildrenRemoving(FolderTreeNode& parent, int first, int last) {
    // The bold node may be among the rows that go.
    for (const FolderTreeNode* node = bold_; node; node = node->parent)
        if (node->parent == &parent && node->row >= first && node->row <= last) bold_ = nullptr;
    beginRemoveRows(IndexOf(&parent), first, last);
}

void FolderTreeModel::ChildrenRemoved() { endRemoveRows(); }

void FolderTreeModel::NodeChanged(FolderTreeNode& node) {
    QModelIndex at = IndexOf(&node);
    // No roles are named, so the views refresh everything about the node.
    emit dataChanged(at, at);
}

}  // namespace quorvane
