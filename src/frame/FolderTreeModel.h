#pragma once
// The folder tree as a Qt item model: one top-level row, the desktop, and
// below it the nodes of the FolderTree. It follows the tree's structure as it
// changes (a branch read is one insertion, however many rows it has), shows
// the selected node in bold and carries its change notices to the UI thread.
#include <QAbstractItemModel>
#include <memory>

#include "panes/FolderTree.h"

namespace quorvane {

class FolderTreeModel : public QAbstractItemModel, private FolderTreeObserver {
    Q_OBJECT
public:
    FolderTreeModel(Namespace& shellNamespace, std::function<FolderTree::Options()> options, QObject* parent = nullptr);
    ~FolderTreeModel() override;

    FolderTree& Tree() { return *tree_; }
    FolderTreeNode* NodeAt(const QModelIndex& index) const;
    QModelIndex IndexOf(const FolderTreeNode* node) const;
    // The node drawn bold (the selected one); nullptr for none.
    void SetBoldNode(const FolderTreeNode* node);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Files dragged over a node: the view decides and delivers, the model only names the formats.
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;

private:
    void ChildrenInserting(FolderTreeNode& parent, int first, int last) override;
    void ChildrenInserted() override;
    void ChildrenRemoving(FolderTreeNode& parent, int first, int last) override;
    void ChildrenRemoved() override;
    void NodeChanged(FolderTreeNode& node) override;
    QVariant IconOf(FolderTreeNode& node) const;

    std::unique_ptr<FolderTree> tree_;
    const FolderTreeNode* bold_ = nullptr;
};

}  // namespace quorvane
