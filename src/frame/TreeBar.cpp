/*
 * Puts the folder tree model and view into a dock widget and routes the view's events, through
 * handler callbacks, to the active pane, the settings and the file operations held in
 * TreeBarServices. There are two command tables. AddTo registers the frame-level show, sync and
 * locate commands, while commands_ holds the clipboard and delete commands that act on the
 * selected node. Opening a node makes the active pane read that folder, and following the pane
 * goes the other way through LocateInTree. Showing the bar defers locating to the event loop, and
 * hiding it collapses the root.
 */
#include "frame/TreeBar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QShowEvent>
#include <QTimer>

#include "fileops/PaneEditCommands.h"
#include "fileops/PaneFileOperations.h"
#include "fileops/PropertiesDialog.h"
#include "frame/FolderTreeModel.h"
#include "frame/FolderTreeView.h"
#include "panes/PaneShell.h"
#include "panes/PaneView.h"
#include "shell/FileClipboard.h"
#include "shell/FileListFormats.h"
#include "shell/ItemProperties.h"
#include "ui/CommandIds.h"

namespace quorvane {

TreeBar::TreeBar(TreeBarServices services, QWidget* parent)
    : QDockWidget(QStringLiteral("TreeBar"), parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("TreeBar"));
    // The model gets a callback rather than a value, so each call sees the current watching and
    // hidden-file settings.
    model_ = new FolderTreeModel(services_.shellNamespace, [this] { return TreeOptions(); }, this);
    FolderTreeView::Handlers handlers;
    handlers.options = [this] { return services_.settings.binTreeOptions; };
    handlers.delay = [this] { return BoundedTreeAutoDelay(services_.settings.msTreeAutoCDDelay); };
    handlers.openSelected = [this] { OpenSelectedNode(); };
    handlers.focusPane = [this] { services_.activePane().CurrentView()->setFocus(Qt::TabFocusReason); };
    // Falls back to the pane's view when focusAddressBar returns false because the address bar is
    // not visible.
    handlers.focusAddressOrPane = [this] {
        if (!services_.focusAddressBar()) services_.activePane().CurrentView()->setFocus(Qt::TabFocusReason);
    };
    handlers.contextMenu = [this](const QPoint& at) { ShowContextMenu(at); };
    handlers.dropFolder = [this](const FolderTreeNode& node) { return FolderForDrops(node); };
    handlers.drop = [this](const std::string& folder, int effect, const FileListData& data) { DropInto(folder, effect, data); };
    view_ = new FolderTreeView(*model_, std::move(handlers), this);
    setWidget(view_);
    BuildTreeCommands();
}

TreeBar::~TreeBar() = default;

FolderTree::Options TreeBar::TreeOptions() const {
    // Watching is on unless binTreeOptions has the NoWatching bit; hidden folders follow the
    // general bShowHiddenFiles setting.
    return {!(services_.settings.binTreeOptions & treeoptions::NoWatching), services_.general.bShowHiddenFiles};
}

bool TreeBar::TreeHasFocus() const { return view_->hasFocus(); }

bool TreeBar::FocusTree() {
    if (!isVisible()) return false;
    view_->setFocus(Qt::TabFocusReason);
    return true;
}

void TreeBar::AddTo(CommandTable& commands) {
    commands.AddPlain(
        command::ShowTreeBar, "Folder &Tree", {QKeySequence(Qt::CTRL | Qt::Key_T)}, "Show or hide the folder tree",
        [this] { setVisible(!isVisibleTo(parentWidget())); },
        [this] { return CommandState{true, isVisibleTo(parentWidget())}; });
    commands.AddPlain(
        command::KeepTreeInSync, "&Keep tree in sync", {}, "The folder tree follows the active pane's folder",
        [this] {
            services_.general.bKeepTreeInSync = !services_.general.bKeepTreeInSync;
            // Runs after the flag flips, so turning sync on locates the pane's folder at once,
            // while turning it off does nothing more.
            FollowActivePane();
        },
        [this] { return CommandState{true, services_.general.bKeepTreeInSync}; });
    commands.AddPlain(command::LocateInTree, "L&ocate in tree", {QKeySequence(Qt::ALT | Qt::Key_T)},
                      "Select the active pane's folder in the folder tree", [this] { LocateActivePaneFolder(); });
}

void TreeBar::BuildTreeCommands() {
    // Cut and copy are enabled only for file-system nodes. Paste also needs a drop folder, which
    // admits file-system ancestors, and files on the clipboard as seen by the active pane's shell.
    auto onItem = [this] { return CommandState{!SelectedItemPath().empty(), std::nullopt}; };
    auto pasteable = [this] {
        FolderTreeNode* node = view_->SelectedNode();
        return CommandState{node && !FolderForDrops(*node).empty() && services_.activePane().Shell().ClipboardHasFiles(),
                            std::nullopt};
    };
    commands_.AddPlain(command::ClipboardCut, "Clipboard Cu&t", {QKeySequence(Qt::CTRL | Qt::Key_X)},
                       "Put the selected folder on the clipboard for moving", [this] { CutOrCopySelected(true); }, onItem);
    commands_.AddPlain(command::ClipboardCopy, "Clipboard &Copy", {QKeySequence(Qt::CTRL | Qt::Key_C)},
                       "Put the selected folder on the clipboard for copying", [this] { CutOrCopySelected(false); }, onItem);
    commands_.AddPlain(command::ClipboardPaste, "Clipboard &Paste", {QKeySequence(Qt::CTRL | Qt::Key_V)},
                       "Copy or move the items of the clipboard into the selected folder",
                       [this] { PasteIntoSelected(std::nullopt); }, pasteable);
    commands_.AddPlain(command::PasteShortcut, "Paste &Shortcut", {},
                       "Make links to the items of the clipboard in the selected folder",
                       [this] { PasteIntoSelected(Transfer::Link); }, pasteable);
    // Delete and Delete for good have no state function; DeleteSelected beeps when no file-system
    // node is selected.
    commands_.AddPlain(command::Delete, "&Delete", {QKeySequence(Qt::Key_Delete)}, "Delete the selected folder",
                       [this] { DeleteSelected(false); });
    commands_.AddPlain(command::DeleteForGood, "Delete for good", {QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
                       "Delete the selected folder without the trash", [this] { DeleteSelected(true); });
}

bool TreeBar::LocateInTree(const std::string& location) {
    // Updates stay off while Locate reads branches and the view reveals the index, so the tree
    // repaints once. They are turned back on before the early return, so a failed lookup does not
    // leave the view frozen.
    view_->setUpdatesEnabled(false);
    FolderTreeNode* node = model_->Tree().Locate(location);
    QModelIndex index = model_->IndexOf(node);
    if (index.isValid()) view_->RevealIndex(index);
    view_->setUpdatesEnabled(true);
    if (!index.isValid()) return false;
    view_->SelectByProgram(index);
    return true;
}

void TreeBar::LocateActivePaneFolder() {
    // Does nothing while the bar is hidden, so a hidden tree is not read just to follow the pane.
    if (!isVisible()) return;
    if (PaneFolder* folder = services_.activePane().Logic().Folder()) LocateInTree(folder->Location());
}

void TreeBar::FollowActivePane() {
    if (services_.general.bKeepTreeInSync) LocateActivePaneFolder();
}

void TreeBar::OpenSelectedNode() {
    FolderTreeNode* node = view_->SelectedNode();
    if (!node) return;
    PaneView& pane = services_.activePane();
    pane.Logic().Navigator().Shared().mirror.SetSourcePane(&pane.Logic());
    pane.Logic().ReadFolder(model_->Tree().LocationOf(*node));
    // Focus moves to the pane only when the FocusPaneAfterOpen bit is set; otherwise it stays in
    // the tree.
    if (services_.settings.binTreeOptions & treeoptions::FocusPaneAfterOpen) pane.CurrentView()->setFocus();
}

// At start the bar shows before the stored arrangement may hide it again: the tree is read once things settle.
void TreeBar::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    // Spontaneous shows, such as restoring the window, are skipped. The zero-delay timer runs
    // Shown after pending events, and Shown checks isVisible again because the bar may have been
    // hidden in the meantime.
    if (!event->spontaneous()) QTimer::singleShot(0, this, [this] { Shown(); });
}

void TreeBar::Shown() {
    if (!isVisible()) return;
    if (services_.general.bKeepTreeInSync) {
        LocateActivePaneFolder();
        return;
    }
    // Without sync the tree opens at the Computer node and expands it; with sync only the pane's
    // folder is located and nothing is expanded.
    if (LocateInTree(FolderTree::kComputer)) view_->expand(view_->currentIndex());
}

// Hidden (not merely minimised with the window): the whole tree is freed.
void TreeBar::hideEvent(QHideEvent* event) {
    QDockWidget::hideEvent(event);
    // Minimising the window hides the bar spontaneously, and the tree is then kept as it is.
    if (event->spontaneous()) return;
    // The focus would wander to the next control of the window (the address bar).
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        services_.activePane().CurrentView()->setFocus();
    QModelIndex root = model_->IndexOf(&model_->Tree().Root());
    if (model_->Tree().Root().Expanded()) view_->collapse(root);
}

std::string TreeBar::SelectedItemPath() const {
    FolderTreeNode* node = view_->SelectedNode();
    // Gives "" when nothing is selected, when a node has no item, or when the item lacks the
    // FileSystem attribute; that empty result disables cut, copy, delete and Properties.
    if (!node || !node->item || !(node->item->attributes & attr::FileSystem)) return {};
    return model_->Tree().PathOf(*node);
}

// The desktop takes drops through its directory in the pane, not through the tree.
std::string TreeBar::FolderForDrops(const FolderTreeNode& node) const {
    // FileSystemAncestor is accepted here too, so a node that only contains file-system folders
    // can take a paste or drop even though it cannot be cut or deleted.
    if (!node.item || !(node.item->attributes & (attr::FileSystem | attr::FileSystemAncestor))) return {};
    return model_->Tree().PathOf(node);
}

void TreeBar::CutOrCopySelected(bool cut) {
    std::string path = SelectedItemPath();
    if (path.empty()) {
        services_.port.ReportMessage(PaneEditCommands::kCannotClipboard, true);
        return;
    }
    FileClipboard::Put({path}, cut);
    services_.activePane().Shell().RepaintViews();
}

void TreeBar::PasteIntoSelected(std::optional<Transfer> transfer) {
    FolderTreeNode* node = view_->SelectedNode();
    std::string folder = node ? FolderForDrops(*node) : std::string();
    PaneTransferPort* port = services_.activePane().TransferPort();
    // A missing transfer port or a node that takes no drops is reported as kTransferFailed rather
    // than ignored.
    if (!port || folder.empty()) {
        services_.port.ReportMessage(kTransferFailed, true);
        return;
    }
    // With nullopt the transfer port chooses the kind of transfer, and Transfer::Link makes
    // shortcuts. The last argument is true here and false for drag-and-drop in DropInto.
    port->DropInto(folder, transfer, FileClipboard::ReadClipboard(), true);
}

void TreeBar::DropInto(const std::string& folder, int effect, const FileListData& data) {
    PaneTransferPort* port = services_.activePane().TransferPort();
    std::optional<Transfer> transfer = FileListFormats::TransferOf(effect);
    // A drop effect that TransferOf does not map to a transfer is ignored without a message.
    if (port && transfer) port->DropInto(folder, transfer, data, false);
}

void TreeBar::DeleteSelected(bool permanent) {
    FolderTreeNode* node = view_->SelectedNode();
    std::string path = SelectedItemPath();
    if (!node || path.empty()) {
        services_.port.Beep();
        return;
    }
    FolderTree& tree = model_->Tree();
    // The parent stays selected once its child is gone, and hears nothing of the
    // deletion: it is read afresh after the panes have been updated.
    FolderTreeNode& parent = *node->parent;
    // Only the serial is carried across DeleteFolder, and the node is then found again through
    // FindExpanded. When it is not found, neither Refresh nor re-enabling change reports happens.
    std::uint64_t parentSerial = parent.serial;
    // Selecting the parent first moves the selection off the node that is about to be deleted.
    view_->SelectByProgram(model_->IndexOf(&parent));
    tree.SetChangeReports(parent, false);
    services_.activeOperations().DeleteFolder(path, permanent);
    if (FolderTreeNode* again = tree.FindExpanded(parentSerial)) {
        tree.Refresh(*again);
        tree.SetChangeReports(*again, true);
    }
}

void TreeBar::ShowContextMenu(const QPoint& globalPosition) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("&Open"), this, [this] { OpenSelectedNode(); });
    menu.addSeparator();
    // Enabled states are computed once, when the menu opens, using the same tests as the tree's
    // command table.
    bool onItem = !SelectedItemPath().empty();
    FolderTreeNode* node = view_->SelectedNode();
    bool pasteable = node && !FolderForDrops(*node).empty() && services_.activePane().Shell().ClipboardHasFiles();
    menu.addAction(QStringLiteral("Cu&t"), this, [this] { CutOrCopySelected(true); })->setEnabled(onItem);
    menu.addAction(QStringLiteral("&Copy"), this, [this] { CutOrCopySelected(false); })->setEnabled(onItem);
    menu.addAction(QStringLiteral("&Paste"), this, [this] { PasteIntoSelected(std::nullopt); })->setEnabled(pasteable);
    menu.addAction(QStringLiteral("Paste &Shortcut"), this, [this] { PasteIntoSelected(Transfer::Link); })
        ->setEnabled(pasteable);
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Delete"), this, [this] {
        // Holding Shift when the item is chosen makes the deletion bypass the trash, like
        // Shift+Delete.
        DeleteSelected(QApplication::keyboardModifiers() & Qt::ShiftModifier);
    })->setEnabled(onItem);
    menu.addSeparator();
    menu.addAction(QStringLiteral("P&roperties"), this, [this] {
        std::string path = SelectedItemPath();
        // The dialog is modal and runs its own event loop before the menu action returns.
        PropertiesDialog dialog(ItemProperties::Of(path), this);
        dialog.exec();
    })->setEnabled(onItem);
    menu.exec(globalPosition);
}

}  // namespace quorvane
