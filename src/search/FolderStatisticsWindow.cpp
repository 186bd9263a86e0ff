#include "search/FolderStatisticsWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <climits>

#include "core/UserPort.h"
#include "editor/EditorWindows.h"
#include "fileops/ListingFile.h"
#include "panes/Pane.h"
#include "ui/QStringBytes.h"

namespace quorvane {
namespace {

constexpr int kImageSize = 16;
constexpr int kDefaultWidth = 560;
constexpr int kDefaultHeight = 420;

QPixmap ImageOf(const char* themeName, QStyle::StandardPixmap fallback) {
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(themeName));
    if (icon.isNull()) icon = QApplication::style()->standardIcon(fallback);
    return icon.pixmap(kImageSize, kImageSize);
}

// The tree control: the context menu at the item under the mouse (selected
// first) or, from the keyboard, for the selected item at the mouse position;
// Return browses.
class StatisticsTree : public QTreeWidget {
public:
    explicit StatisticsTree(FolderStatisticsWindow& window) : QTreeWidget(&window), window_(window) {}

protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        if (event->reason() == QContextMenuEvent::Keyboard) {
            QList<QTreeWidgetItem*> selected = selectedItems();
            window_.ShowContextMenu(selected.isEmpty() ? nullptr : selected.first(), QCursor::pos());
            return;
        }
        QTreeWidgetItem* target = itemAt(viewport()->mapFromGlobal(event->globalPos()));
        if (target) setCurrentItem(target);
        window_.ShowContextMenu(target, event->globalPos());
    }
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
            window_.Browse(currentItem());
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }

private:
    FolderStatisticsWindow& window_;
};

}  // namespace

// A tree item and the folder it shows; the local-files line has none. Items
// sort by the rank their node has among its siblings, so that the tree shows
// the order SortFolderTree gave the nodes (which Print lists).
class FolderStatisticsWindow::Item : public QTreeWidgetItem {
public:
    explicit Item(FolderNode* folder) : node(folder) {}
    bool operator<(const QTreeWidgetItem& other) const override { return rank < static_cast<const Item&>(other).rank; }

    FolderNode* node;
    int rank = INT_MAX;  // the local-files line stays last
};

FolderStatisticsWindow::FolderStatisticsWindow(FolderData data, Services services, const QFont& font)
    : QWidget(nullptr), data_(std::move(data)), services_(std::move(services)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Like the editor windows, it never keeps the program running once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Folder Statistics (Disk free space: %1)").arg(QStringFromBytes(data_.freeSpaceText)));
    folderIcon_.addPixmap(ImageOf("folder", QStyle::SP_DirClosedIcon), QIcon::Normal);
    folderIcon_.addPixmap(ImageOf("folder-open", QStyle::SP_DirOpenIcon), QIcon::Selected);
    filesIcon_.addPixmap(ImageOf("text-x-generic", QStyle::SP_FileIcon), QIcon::Normal);

    tree_ = new StatisticsTree(*this);
    tree_->setFont(font);
    tree_->setColumnCount(1);
    tree_->header()->hide();
    tree_->setIconSize(QSize(kImageSize, kImageSize));
    tree_->setUniformRowHeights(true);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { Browse(item); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_);

    SortFolderTree(*data_.root, services_.settings->Sort());
    Item* root = AddItems(*data_.root, nullptr);
    tree_->addTopLevelItem(root);
    root->setExpanded(true);
    tree_->setCurrentItem(root);
    Place();
}

FolderStatisticsWindow::~FolderStatisticsWindow() {
    // Still open when the program ends: its placement is kept as if closed.
    if (isVisible()) KeepPlacement();
}

void FolderStatisticsWindow::closeEvent(QCloseEvent* event) {
    KeepPlacement();
    QWidget::closeEvent(event);
}

// Built apart from the control and added to it once: parents before children,
// children in the nodes' order, each folder's local-files line after them.
FolderStatisticsWindow::Item* FolderStatisticsWindow::AddItems(FolderNode& node, Item* parent) {
    auto* item = new Item(&node);
    item->setText(0, QStringFromBytes(FolderLineText(node)));
    item->setIcon(0, folderIcon_);
    items_[&node] = item;
    if (parent) parent->addChild(item);
    for (const auto& child : node.children) AddItems(*child, item);
    if (node.localFiles > 0) {
        auto* files = new Item(nullptr);
        files->setText(0, QStringFromBytes(LocalFilesLineText(node)));
        files->setIcon(0, filesIcon_);
        item->addChild(files);
    }
    RankChildren(node);
    return item;
}

void FolderStatisticsWindow::RankChildren(const FolderNode& node) {
    int rank = 0;
    for (const auto& child : node.children) items_.at(child.get())->rank = rank++;
}

void FolderStatisticsWindow::ShowContextMenu(QTreeWidgetItem* target, const QPoint& globalPosition) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("dirData"));
    QAction* browse = menu.addAction(QStringLiteral("&Browse"), this, [this, target] { Browse(target); });
    browse->setEnabled(target != nullptr);
    menu.addSeparator();
    const FolderSort current = services_.settings->Sort();
    QAction* byName = menu.addAction(QStringLiteral("Sort by &Name"), this, [this] { SortBy(FolderSort::Name); });
    byName->setCheckable(true);
    byName->setChecked(current == FolderSort::Name);
    QAction* bySize = menu.addAction(QStringLiteral("Sort by &Size"), this, [this] { SortBy(FolderSort::Size); });
    bySize->setCheckable(true);
    bySize->setChecked(current == FolderSort::Size);
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Print"), this, [this] { Print(); });
    menu.exec(globalPosition);
}

void FolderStatisticsWindow::Browse(QTreeWidgetItem* item) {
    auto* shown = static_cast<Item*>(item);
    if (!shown || !shown->node) return;
    std::string path = data_.scannedPath;
    const std::string relative = RelativePathOf(*shown->node);
    if (!relative.empty()) {
        if (path.back() != '/') path += '/';
        path += relative;
    }
    // Read as the exact path it is: as typed text, a name holding "*" or "?" would become a filter.
    services_.activePane().ReadFolder(path);
}

void FolderStatisticsWindow::SortBy(FolderSort sort) {
    services_.settings->SetSort(sort);
    SortFolderTree(*data_.root, sort);
    for (const auto& [node, item] : items_) RankChildren(*node);
    tree_->sortItems(0, Qt::AscendingOrder);
}

void FolderStatisticsWindow::Print() {
    std::optional<std::string> listing = WriteListingFile(FolderTreeListing(*data_.root));
    if (!listing) {
        services_.port.Ask(Question{"", kListingFailedMessage, QuestionIcon::Warning, {Answer::Ok}, Answer::Ok});
        return;
    }
    OpenInEditor(*listing, false, false);
}

void FolderStatisticsWindow::Place() {
    const WindowRect& rect = services_.settings->windowRect;
    std::optional<WindowGeometry> stored = WindowGeometryOf(rect.left, rect.top, rect.right, rect.bottom);
    if (rect.WasStored() && stored)
        setGeometry(stored->x, stored->y, stored->width, stored->height);
    else
        resize(kDefaultWidth, kDefaultHeight);
}

void FolderStatisticsWindow::KeepPlacement() {
    QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    services_.settings->windowRect = WindowRect{normal.left(), normal.top(), normal.right() + 1, normal.bottom() + 1};
}

}  // namespace quorvane
