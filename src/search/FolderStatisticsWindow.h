#pragma once
// The window of one Folder data command: the statistics tree of the scanned
// folder, titled with the free space of its file system. Modeless and
// independent of the pane it came from; several may be open. Its context
// menu browses the active pane to a folder, sorts every level by name or
// size (the choice is the shared FolderDataSettings), and prints the tree
// into the listing file opened in the editor. Closing it keeps its
// placement for the next one and frees the tree.
#include <QIcon>
#include <QWidget>
#include <functional>
#include <memory>
#include <unordered_map>

#include "search/FolderDataCommand.h"
#include "search/FolderDataSettings.h"

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorvane {

class Pane;
class UserPort;

class FolderStatisticsWindow : public QWidget {
    Q_OBJECT
public:
    struct Services {
        std::shared_ptr<FolderDataSettings> settings;  // loaded
        std::function<Pane&()> activePane;             // Browse goes where the user is now
        UserPort& port;
    };

    FolderStatisticsWindow(FolderData data, Services services, const QFont& font);
    ~FolderStatisticsWindow() override;

    QTreeWidget* Tree() const { return tree_; }

    // The "dirData" menu for target (nullptr: no item under the mouse or
    // selected), run at globalPosition until it closes.
    void ShowContextMenu(QTreeWidgetItem* target, const QPoint& globalPosition);
    // Browses the active pane to the item's folder; the local-files line does nothing.
    void Browse(QTreeWidgetItem* item);
    void SortBy(FolderSort sort);
    void Print();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class Item;
    Item* AddItems(FolderNode& node, Item* parent);
    void RankChildren(const FolderNode& node);
    void KeepPlacement();
    void Place();

    FolderData data_;
    Services services_;
    QTreeWidget* tree_ = nullptr;
    QIcon folderIcon_;  // closed, open when selected
    QIcon filesIcon_;
    std::unordered_map<const FolderNode*, Item*> items_;
};

}  // namespace quorvane
