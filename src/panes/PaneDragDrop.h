#pragma once
// Drag and drop of a pane: drags the selected items (copy, move or link
// allowed) in the desktop's file-list formats once the mouse leaves the drag
// distance around the press point, and takes drops from this or any other
// program onto the pane's folder or onto a folder entry, with the effect of
// DropEffectRules. A drag made with the right button asks which effect to
// use. The delivery runs once the drag has ended, through DropInto.
#include <QModelIndex>
#include <QObject>
#include <QPoint>
#include <string>
#include <vector>

#include "panes/DropEffectRules.h"
#include "shell/FileClipboard.h"

class QAbstractItemView;
class QDropEvent;
class QDragMoveEvent;
class QMimeData;

namespace quorvane {

class PaneShell;
struct PaneItem;

class PaneDragDrop : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kNothingToDrag = "Perhaps sir wishes to drag something else?";

    PaneDragDrop(PaneShell& shell, std::vector<QAbstractItemView*> views);
    ~PaneDragDrop() override;

    // The folder entry under a point of the viewport that takes files, else nullptr.
    PaneItem* FolderEntryAt(QAbstractItemView* view, const QPoint& position) const;
    // The effect of a drop of data at position with the given keys (0 = none).
    int EffectAt(QAbstractItemView* view, const QPoint& position, const FileListData& data, int allowed,
                 Qt::KeyboardModifiers keys) const;
    // The same for a drop into a known folder ("" takes nothing), as other drop targets ask it.
    static int EffectInto(const std::string& targetFolder, const FileListData& data, int allowed,
                          Qt::KeyboardModifiers keys);
    // Qt's drop actions and the drop-effect bits, both ways.
    static int EffectsOf(Qt::DropActions actions);
    static Qt::DropAction ActionOf(int effect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OnMouse(QAbstractItemView* view, QEvent* event);
    void StartDrag(QAbstractItemView* view);
    void OnDragMove(QAbstractItemView* view, QDragMoveEvent* event);
    void OnDrop(QAbstractItemView* view, QDropEvent* event);
    int AskEffect(int proposed) const;
    // A drag event's point in the viewport, also when it reached the view itself.
    QPoint ViewportPoint(QAbstractItemView* view, const QDropEvent* event) const;
    std::string TargetFolderAt(QAbstractItemView* view, const QPoint& position) const;

    PaneShell& shell_;
    std::vector<QAbstractItemView*> views_;
    QPoint pressPosition_;
    Qt::MouseButton pressButton_ = Qt::NoButton;
    QModelIndex pressIndex_;
    bool rightDrag_ = false;
    bool dropOnView_ = false;
    // The previous drag-over answer, reused while keys and point stay the same.
    QPoint lastPoint_;
    Qt::KeyboardModifiers lastKeys_;
    int lastEffect_ = 0;
};

}  // namespace quorvane
