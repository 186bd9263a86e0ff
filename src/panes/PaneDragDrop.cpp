/*
 * Watches each given item view and its viewport through one event filter. Mouse presses and moves
 * on a viewport start a QDrag of the pane's selected paths once the pointer has gone the start
 * distance. Drag events on either widget are answered from DropEffectRules. OnDragMove keeps the
 * last point, keys and effect, so the rules run only when one of them changes, and it keeps the
 * shell's drop highlight on the folder entry under the pointer. OnDrop accepts at once and leaves
 * the transfer, and the effect menu of a right-button drag, to a zero-delay timer that ends in
 * PaneShell::DropInto.
 */
#include "panes/PaneDragDrop.h"

#include <sys/stat.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

#include "panes/ItemIconProvider.h"
#include "panes/PaneContextMenu.h"
#include "panes/PaneListModel.h"
#include "panes/PaneShell.h"
#include "panes/PaneView.h"
#include "shell/FileListFormats.h"

namespace quorvane {
namespace {

// Only exactly move, link or copy map to an action. Any other value, such as 0 or several bits
// together, gives IgnoreAction.
Qt::DropAction ToAction(int effect) {
    if (effect == FileListFormats::kEffectMove) return Qt::MoveAction;
    if (effect == FileListFormats::kEffectLink) return Qt::LinkAction;
    if (effect == FileListFormats::kEffectCopy) return Qt::CopyAction;
    return Qt::IgnoreAction;
}

// Builds a bit set of allowed effects. For example, CopyAction|MoveAction gives
// kEffectCopy|kEffectMove, and no actions give 0.
int ToEffects(Qt::DropActions actions) {
    int effects = 0;
    if (actions & Qt::CopyAction) effects |= FileListFormats::kEffectCopy;
    if (actions & Qt::MoveAction) effects |= FileListFormats::kEffectMove;
    if (actions & Qt::LinkAction) effects |= FileListFormats::kEffectLink;
    return effects;
}

// True only when both paths can be stat'ed and they share a device. A failed stat of either path
// gives false, so the drop counts as crossing file systems.
bool SameFileSystem(const std::string& a, const std::string& b) {
    struct stat first, second;
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev;
}

// Null mime data, or data with neither list format, is refused at drag enter.
bool HasFileList(const QMimeData* data) {
    return data && (data->hasFormat(FileListFormats::kUriList) || data->hasFormat(FileListFormats::kGnomeCopiedFiles));
}

}  // namespace

PaneDragDrop::PaneDragDrop(PaneShell& shell, std::vector<QAbstractItemView*> views)
    : shell_(shell), views_(std::move(views)) {
    // The list view turns its viewport's drops off with each change of its layout, so the
    // views themselves take drops too (what their viewport leaves reaches them).
    for (QAbstractItemView* view : views_) {
        view->setAcceptDrops(true);
        view->viewport()->setAcceptDrops(true);
        // One filter serves both widgets; eventFilter tells a viewport from its view by comparing
        // the watched object.
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }
}

PaneDragDrop::~PaneDragDrop() = default;

// Gives the item under the point only if it is a folder, the pane shows a directory with a
// non-empty path, and the item has a path. Files, empty space and items of pathless panes give
// nullptr.
PaneItem* PaneDragDrop::FolderEntryAt(QAbstractItemView* view, const QPoint& position) const {
    QModelIndex index = view->indexAt(position);
    PaneItem* item = shell_.View().Model().ItemAt(index);
    const Pane& pane = shell_.View().Logic();
    return item && item->IsFolder() && !pane.DirectoryPath().empty() && pane.ItemPath(*item) ? item : nullptr;
}

// The folder entry under the point wins; otherwise the pane's own directory is used. An empty
// result means nothing at this point takes files.
std::string PaneDragDrop::TargetFolderAt(QAbstractItemView* view, const QPoint& position) const {
    Pane& pane = shell_.View().Logic();
    if (PaneItem* entry = FolderEntryAt(view, position)) return *pane.ItemPath(*entry);
    return pane.DirectoryPath();
}

int PaneDragDrop::EffectAt(QAbstractItemView* view, const QPoint& position, const FileListData& data, int allowed,
                           Qt::KeyboardModifiers keys) const {
    return EffectInto(TargetFolderAt(view, position), data, allowed, keys);
}

int PaneDragDrop::EffectInto(const std::string& targetFolder, const FileListData& data, int allowed,
                             Qt::KeyboardModifiers keys) {
    // Static, so targets without a view use the same rules. The same-file-system check looks only
    // at the first source path; with no sources or no target folder it is false.
    DropQuery query;
    query.allowed = allowed;
    query.ctrl = keys & Qt::ControlModifier;
    query.shift = keys & Qt::ShiftModifier;
    query.alt = keys & Qt::AltModifier;
    query.targetFolder = targetFolder;
    query.targetTakesFiles = !query.targetFolder.empty();
    query.sourcePaths = data.paths;
    query.sameFileSystem = !data.paths.empty() && query.targetTakesFiles && SameFileSystem(data.paths.front(), query.targetFolder);
    return DropEffectRules::Effect(query);
}

int PaneDragDrop::EffectsOf(Qt::DropActions actions) { return ToEffects(actions); }

Qt::DropAction PaneDragDrop::ActionOf(int effect) { return ToAction(effect); }

// Finds the view that owns the watched object, whether it is the view itself or its viewport;
// objects of no listed view pass on unhandled.
bool PaneDragDrop::eventFilter(QObject* watched, QEvent* event) {
    QAbstractItemView* view = nullptr;
    bool onViewport = false;
    for (QAbstractItemView* each : views_) {
        if (watched == each->viewport()) onViewport = true;
        if (watched == each->viewport() || watched == each) view = each;
    }
    if (!view) return false;
    // Read by ViewportPoint: events delivered to the view carry view coordinates and must be
    // mapped into the viewport.
    dropOnView_ = !onViewport;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            // Mouse events are handled only on the viewport, where the items lie.
            return onViewport && OnMouse(view, event);
        case QEvent::DragEnter: {
            auto* enter = static_cast<QDragEnterEvent*>(event);
            // The button held at entry decides the right-drag mode for the whole drag. A
            // lastEffect_ of -1 forces OnDragMove to compute on its first call.
            rightDrag_ = enter->buttons() & Qt::RightButton;
            lastEffect_ = -1;
            // Returning true without accepting leaves the enter event refused, so Qt sends no
            // moves or drop for this drag.
            if (!HasFileList(enter->mimeData())) return true;  // ignored: nothing here takes it
            enter->acceptProposedAction();
            OnDragMove(view, enter);
            return true;
        }
        case QEvent::DragMove:
            OnDragMove(view, static_cast<QDragMoveEvent*>(event));
            return true;
        case QEvent::DragLeave:
            shell_.SetDropHighlight(nullptr);
            return true;
        case QEvent::Drop:
            OnDrop(view, static_cast<QDropEvent*>(event));
            shell_.SetDropHighlight(nullptr);
            return true;
        default:
            return false;
    }
}

// A press records button, point and index and returns false so the view still handles it; a
// release clears the button. A move with the pressed button held over a valid index is swallowed,
// and the drag starts once the Manhattan distance reaches startDragDistance. For example, with a
// distance of 10, going from (5,5) to (9,10) is 4+5=9 and still waits.
bool PaneDragDrop::OnMouse(QAbstractItemView* view, QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress) {
        pressButton_ = mouse->button();
        pressPosition_ = mouse->position().toPoint();
        pressIndex_ = view->indexAt(pressPosition_);
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        pressButton_ = Qt::NoButton;
        return false;
    }
    bool dragging = pressButton_ != Qt::NoButton && (mouse->buttons() & pressButton_) && pressIndex_.isValid();
    if (!dragging) return false;
    if ((mouse->position().toPoint() - pressPosition_).manhattanLength() < QApplication::startDragDistance()) return true;
    StartDrag(view);
    return true;
}

void PaneDragDrop::StartDrag(QAbstractItemView* view) {
    Qt::MouseButton button = pressButton_;
    // Cleared before exec, so moves delivered during the drag cannot start a second one.
    pressButton_ = Qt::NoButton;
    Pane& pane = shell_.View().Logic();
    int row = pressIndex_.row();
    // The pressed entry is part of what is dragged, also in sticky mode.
    if (row >= 0 && row < pane.List().Count() && !pane.List().IsSelected(row)) {
        // The selection is replaced only when the pressed row is not selected; dragging a selected
        // row carries the whole selection.
        pane.List().ClearSelection();
        pane.List().SetSelected(row, true);
    }
    // Items inside an archive travel by their locations, which only a copy out of it takes.
    std::vector<std::string> paths = pane.ShowsArchive()            ? pane.SelectedCopySources()
                                     : pane.DirectoryPath().empty() ? std::vector<std::string>()
                                                                    : shell_.SelectedPaths();
    // Also reached for a pane without a directory path, whose path list is left empty.
    if (paths.empty()) {
        pane.Port().ReportMessage(kNothingToDrag, true);
        return;
    }
    // The shell's pending menu is cancelled because the right-button press has become a drag.
    if (button == Qt::RightButton) shell_.CancelPendingMenu();
    auto* drag = new QDrag(view);
    drag->setMimeData(FileClipboard::MakeMimeData(paths, false));
    // An icon is set only for a lone dragged item that is the pressed row; row >= 0 guards At.
    if (paths.size() == 1 && row >= 0) {
        PaneItem* item = pane.List().At(row);
        drag->setPixmap(ItemIconProvider::Instance().IconFor(*item, pane.General().bUsePlainIcons).pixmap(32, 32));
    }
    // Archive items offer only copy; copy is also the default action. exec returns when the drag
    // ends.
    drag->exec(pane.ShowsArchive() ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
}

QPoint PaneDragDrop::ViewportPoint(QAbstractItemView* view, const QDropEvent* event) const {
    QPoint point = event->position().toPoint();
    return dropOnView_ ? view->viewport()->mapFrom(view, point) : point;
}

void PaneDragDrop::OnDragMove(QAbstractItemView* view, QDragMoveEvent* event) {
    QPoint point = ViewportPoint(view, event);
    Qt::KeyboardModifiers keys = event->modifiers();
    // Recomputes on the first move after enter, or when point or keys change; otherwise the cached
    // effect is reused.
    if (lastEffect_ < 0 || point != lastPoint_ || keys != lastKeys_) {
        FileListData data = FileClipboard::Read(event->mimeData());
        // A right-button drag proposes copy wherever a target folder exists, and the real effect
        // is asked on drop. Otherwise the rules weigh the source's possible actions and the keys.
        lastEffect_ = rightDrag_ ? (TargetFolderAt(view, point).empty() ? 0 : int(FileListFormats::kEffectCopy))
                                 : EffectAt(view, point, data, ToEffects(event->possibleActions()), keys);
        lastPoint_ = point;
        lastKeys_ = keys;
        // Only a folder entry is highlighted, and only when the drop would do something. A drop
        // into the pane's own folder highlights nothing.
        shell_.SetDropHighlight(lastEffect_ ? FolderEntryAt(view, point) : nullptr);
    }
    if (lastEffect_ == 0) {
        event->ignore();
        return;
    }
    event->setDropAction(ToAction(lastEffect_));
    event->accept();
}

// A modal menu opens at the cursor. Its default item follows the proposal, and anything other than
// move or link defaults to copy. Cancel, or closing the menu, gives 0, so no transfer follows.
int PaneDragDrop::AskEffect(int proposed) const {
    QMenu menu(&shell_.View());
    QAction* copy = menu.addAction(QStringLiteral("&Copy Here"));
    QAction* move = menu.addAction(QStringLiteral("&Move Here"));
    QAction* link = menu.addAction(QStringLiteral("&Link Here"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Cancel"));
    menu.setDefaultAction(proposed == FileListFormats::kEffectMove ? move : proposed == FileListFormats::kEffectLink ? link : copy);
    QAction* chosen = menu.exec(QCursor::pos());
    if (chosen == copy) return FileListFormats::kEffectCopy;
    if (chosen == move) return FileListFormats::kEffectMove;
    if (chosen == link) return FileListFormats::kEffectLink;
    return 0;
}

void PaneDragDrop::OnDrop(QAbstractItemView* view, QDropEvent* event) {
    QPoint point = ViewportPoint(view, event);
    FileListData data = FileClipboard::Read(event->mimeData());
    PaneItem* entry = shell_.View().Model().ItemAt(view->indexAt(point));
    // The route depends on the right-drag mode, whether any paths were read, whether an item lies
    // under the point, and whether that item is a folder that takes files.
    DropRoute route = DropEffectRules::Route(rightDrag_, !data.paths.empty(), entry != nullptr,
                                             entry && FolderEntryAt(view, point) == entry);
    std::string folder = TargetFolderAt(view, point);
    // The effect is 0 when the drop is refused or no folder takes it. The ask route proposes copy;
    // otherwise the rules decide as during the drag.
    int effect = route == DropRoute::Refuse || folder.empty()
                     ? 0
                     : route == DropRoute::AskEffect ? int(FileListFormats::kEffectCopy)
                                                     : EffectAt(view, point, data, ToEffects(event->possibleActions()),
                                                                event->modifiers());
    if (effect == 0) {
        event->ignore();
        QApplication::beep();
        return;
    }
    event->setDropAction(ToAction(effect));
    event->accept();
    bool ask = route == DropRoute::AskEffect;
    // The drag's source waits for this answer; the items move once its loop has ended.
    QTimer::singleShot(0, this, [this, folder, effect, data, ask] {
        int chosen = ask ? AskEffect(effect) : effect;
        // When TransferOf yields no transfer for the chosen effect, nothing is delivered.
        if (std::optional<Transfer> transfer = FileListFormats::TransferOf(chosen))
            shell_.DropInto(folder, transfer, data, false);
    });
}

}  // namespace quorvane
