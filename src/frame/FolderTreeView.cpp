/*
 * Drives a QTreeView over a FolderTreeModel and passes the user's actions to the handler functions
 * it was given. Expanding and collapsing in the view call Expand and Collapse on the model's tree.
 * The flag programSelection_ marks a selection change that should open nothing. currentChanged
 * consumes that flag; otherwise, with SingleClickOpens set, it starts the hands-free timer. Drags
 * use a second timer to expand the node under the pointer, and drops are handed on through a
 * zero-delay timer.
 */
#include "frame/FolderTreeView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>

#include "frame/FolderTreeModel.h"
#include "panes/FolderTree.h"
#include "panes/PaneDragDrop.h"
#include "shell/FileClipboard.h"

namespace quorvane {
namespace {

// Where the keyboard's context menu opens: just inside the node's label.
constexpr QPoint kKeyboardMenuOffset(15, 5);

}  // namespace

FolderTreeView::FolderTreeView(FolderTreeModel& model, Handlers handlers, QWidget* parent)
    : QTreeView(parent), model_(model), handlers_(std::move(handlers)) {
    setModel(&model_);
    setHeaderHidden(true);
    // Every row has the one height: a branch of 10,000 rows is laid out without measuring each.
    setUniformRowHeights(true);
    setRootIsDecorated(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setExpandsOnDoubleClick(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(DropOnly);
    // In overwrite mode a drop lands on a node rather than between rows.
    setDragDropOverwriteMode(true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    handsFree_.setSingleShot(true);
    hover_.setSingleShot(true);
    // The delayed open goes ahead only while the tree still has the focus.
    connect(&handsFree_, &QTimer::timeout, this, [this] {
        if (hasFocus()) handlers_.openSelected();
    });
    connect(&hover_, &QTimer::timeout, this, &FolderTreeView::OnHoverTimer);
    connect(this, &QTreeView::expanded, this, &FolderTreeView::OnExpanded);
    connect(this, &QTreeView::collapsed, this, &FolderTreeView::OnCollapsed);
}

FolderTreeNode* FolderTreeView::SelectedNode() const { return model_.NodeAt(currentIndex()); }

void FolderTreeView::SelectByProgram(const QModelIndex& index) {
    if (!index.isValid()) return;
    // The flag is set only when the current index really changes, because otherwise currentChanged
    // would not run to clear it and the next change by the user would be swallowed.
    if (index != currentIndex()) programSelection_ = true;
    setCurrentIndex(index);
    scrollTo(index);
}

void FolderTreeView::RevealIndex(const QModelIndex& index) {
    std::vector<QModelIndex> ancestors;
    // Ancestors are collected from the inside out and then expanded from the outermost one down.
    for (QModelIndex at = index.parent(); at.isValid(); at = at.parent()) ancestors.push_back(at);
    for (auto at = ancestors.rbegin(); at != ancestors.rend(); ++at)
        if (!isExpanded(*at)) expand(*at);
}

void FolderTreeView::OnExpanded(const QModelIndex& index) {
    FolderTreeNode* node = model_.NodeAt(index);
    if (!node) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Expand reads the branch, which may take a while; the wait cursor shows during it.
    bool expanded = model_.Tree().Expand(*node);
    QApplication::restoreOverrideCursor();
    if (!expanded) collapse(index);  // refused: the node has lost its expander
}

void FolderTreeView::OnCollapsed(const QModelIndex& index) {
    FolderTreeNode* node = model_.NodeAt(index);
    // A collapse of a node whose branch the tree has not read is ignored.
    if (!node || !node->Expanded()) return;
    // The selection moves up to the node when its branch goes; that move opens nothing.
    for (FolderTreeNode* at = SelectedNode(); at; at = at->parent)
        if (at->parent == node) programSelection_ = true;
    model_.Tree().Collapse(*node);
}

void FolderTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    // The bold node follows the current index in every case, including changes made by the
    // program.
    model_.SetBoldNode(model_.NodeAt(current));
    handsFree_.stop();
    if (programSelection_) {
        programSelection_ = false;
        return;
    }
    // The hands-free delay starts only for a change made by the user, and only with
    // SingleClickOpens set.
    if (current.isValid() && (handlers_.options() & treeoptions::SingleClickOpens)) handsFree_.start(handlers_.delay());
}

// Tab and Shift+Tab would move through the window's focus chain before the keys reach the tree.
bool FolderTreeView::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Tab arrives as Key_Backtab; Ctrl+Tab is grouped with it.
        if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ControlModifier))) {
            handlers_.focusAddressOrPane();
            return true;
        }
        if (key->key() == Qt::Key_Tab) {
            handlers_.focusPane();
            return true;
        }
    }
    return QTreeView::event(event);
}

void FolderTreeView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Stopping the timer keeps a pending hands-free open from running a second time after
            // this immediate one.
            handsFree_.stop();
            handlers_.openSelected();
            return;
        case Qt::Key_Escape:
            handlers_.focusPane();
            return;
        default:
            QTreeView::keyPressEvent(event);
    }
}

bool FolderTreeView::OnLabel(const QModelIndex& index, const QPoint& point) const {
    // visualRect covers only the node's text area, so a click on the expander or on the empty
    // space past the label does not count.
    return index.isValid() && visualRect(index).contains(point);
}

void FolderTreeView::mousePressEvent(QMouseEvent* event) {
    QModelIndex index = indexAt(event->position().toPoint());
    bool singleClick = (handlers_.options() & treeoptions::SingleClickOpens) && event->button() == Qt::LeftButton;
    // A click is tracked only for the left button on a label, and only with SingleClickOpens set.
    clickIndex_ = singleClick && OnLabel(index, event->position().toPoint()) ? index : QModelIndex();
    // The tree selects the node itself; the click opens it at once, not after the delay.
    if (clickIndex_.isValid() && index != currentIndex()) programSelection_ = true;
    QTreeView::mousePressEvent(event);
}

void FolderTreeView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeView::mouseReleaseEvent(event);
    QModelIndex index = indexAt(event->position().toPoint());
    // The open happens only when the button is released over the same node that was pressed and
    // that node became current.
    bool clicked = clickIndex_.isValid() && index == clickIndex_ && index == currentIndex();
    clickIndex_ = QModelIndex();
    // Queuing the call lets the view finish handling the release before the node opens.
    if (clicked) QMetaObject::invokeMethod(this, [this] { handlers_.openSelected(); }, Qt::QueuedConnection);
}

void FolderTreeView::contextMenuEvent(QContextMenuEvent* event) {
    QModelIndex index;
    QPoint global;
    if (event->reason() == QContextMenuEvent::Mouse) {
        index = indexAt(event->pos());
        global = event->globalPos();
    } else {
        index = currentIndex();
        // From the keyboard, the menu opens at the current node's label, shifted by
        // kKeyboardMenuOffset.
        global = viewport()->mapToGlobal(visualRect(index).topLeft() + kKeyboardMenuOffset);
    }
    FolderTreeNode* node = model_.NodeAt(index);
    if (!node || !node->item) return;  // the desktop has no menu
    // The node under the menu becomes the selection, without opening it, so the handler acts on
    // that node.
    SelectByProgram(index);
    handlers_.contextMenu(global);
}

int FolderTreeView::DropEffectAt(QDropEvent* event, std::string* folder) const {
    FolderTreeNode* node = model_.NodeAt(indexAt(event->position().toPoint()));
    *folder = node ? handlers_.dropFolder(*node) : std::string();
    FileListData data = FileClipboard::Read(event->mimeData());
    // A result of 0 means no drop: either the node takes no files or the drag carries no paths.
    if (folder->empty() || data.paths.empty()) return 0;
    return PaneDragDrop::EffectInto(*folder, data, PaneDragDrop::EffectsOf(event->possibleActions()),
                                    event->modifiers());
}

void FolderTreeView::dragEnterEvent(QDragEnterEvent* event) {
    QTreeView::dragEnterEvent(event);
    // Every enter is accepted, so that dragMoveEvent runs and decides node by node.
    event->accept();
}

void FolderTreeView::dragMoveEvent(QDragMoveEvent* event) {
    QTreeView::dragMoveEvent(event);  // shows the node under the pointer as the drop target
    QModelIndex index = indexAt(event->position().toPoint());
    // The hover timer restarts only when the pointer reaches a different node.
    if (index != hoverIndex_) {
        hoverIndex_ = index;
        hover_.stop();
        if (index.isValid() && (handlers_.options() & treeoptions::HoverExpands)) hover_.start(handlers_.delay());
    }
    std::string folder;
    int effect = DropEffectAt(event, &folder);
    if (effect == 0) {
        event->ignore();
        return;
    }
    event->setDropAction(PaneDragDrop::ActionOf(effect));
    event->accept();
}

void FolderTreeView::dragLeaveEvent(QDragLeaveEvent* event) {
    hover_.stop();
    hoverIndex_ = QModelIndex();
    QTreeView::dragLeaveEvent(event);
}

void FolderTreeView::OnHoverTimer() {
    FolderTreeNode* node = model_.NodeAt(hoverIndex_);
    // When the delay ends, the node expands only if it is still collapsed and has children.
    if (node && !isExpanded(hoverIndex_) && model_.hasChildren(hoverIndex_)) expand(hoverIndex_);
}

void FolderTreeView::dropEvent(QDropEvent* event) {
    hover_.stop();
    hoverIndex_ = QModelIndex();
    std::string folder;
    int effect = DropEffectAt(event, &folder);
    // Resetting the state and repainting clears the drop indicator, whether or not the drop is
    // taken.
    setState(NoState);
    viewport()->update();
    if (effect == 0) {
        event->ignore();
        QApplication::beep();
        return;
    }
    event->setDropAction(PaneDragDrop::ActionOf(effect));
    event->accept();
    // The data and the folder are captured by value for the deferred call.
    FileListData data = FileClipboard::Read(event->mimeData());
    // The drag's source waits for this answer; the items move once its loop has ended.
    QTimer::singleShot(0, this, [this, folder, effect, data] { handlers_.drop(folder, effect, data); });
}

}  // namespace quorvane
