/*
 * Installs itself as an event filter on each view's viewport and applies the pane's list style to
 * the input. SetStyle enables mouse tracking, hover and the hand cursor for track-select, and
 * stores the bits on each view for PaneItemLook. eventFilter answers tool-tip events. For
 * one-click activation it turns a plain left click, pressed and released on the same row, into a
 * queued call of the open callback. Other events pass through untouched.
 */
#include "panes/PaneListStyleInput.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QListView>
#include <QMouseEvent>
#include <QToolTip>

#include "panes/ListStyle.h"
#include "panes/PaneItemLook.h"
#include "panes/PaneListModel.h"

namespace quorvane {
namespace {

// The room an entry's text leaves beside its icon: the gap and the focus frame.
constexpr int kTextMargins = 12;

}  // namespace

PaneListStyleInput::PaneListStyleInput(std::initializer_list<QAbstractItemView*> views, std::function<void()> open,
                                       QObject* parent)
    : QObject(parent), views_(views), open_(std::move(open)) {
    // Mouse and tool-tip events go to the viewport, not the view, so the filter sits there and
    // ViewOf maps back to the view.
    for (QAbstractItemView* view : views_) view->viewport()->installEventFilter(this);
}

void PaneListStyleInput::SetStyle(int style) {
    style_ = style;
    bool tracked = (style & liststyle::TrackSelect) != 0;
    for (QAbstractItemView* view : views_) {
        // Both tip bits also need mouse tracking, even when track-select is off.
        view->setMouseTracking(tracked || (style & (liststyle::InfoTip | liststyle::LabelTip)));
        view->viewport()->setAttribute(Qt::WA_Hover, tracked);
        if (tracked)
            view->viewport()->setCursor(Qt::PointingHandCursor);
        else
            view->viewport()->unsetCursor();
        SetListStyleOf(*view, style);
    }
}

QAbstractItemView* PaneListStyleInput::ViewOf(QObject* viewport) const {
    for (QAbstractItemView* view : views_)
        if (view->viewport() == viewport) return view;
    return nullptr;
}

bool PaneListStyleInput::NameCutOff(const QAbstractItemView& view, const QModelIndex& index) {
    QModelIndex name = index.siblingAtColumn(PaneListModel::NameColumn);
    QRect place = view.visualRect(name);
    QString text = name.data(Qt::DisplayRole).toString();
    // Worked example: a name 100 px wide needs 112 px, or 128 px with 16 px icons beside it. In a
    // 120 px rect the name beside an icon counts as cut off, while a name under the icon fits.
    int needed = view.fontMetrics().horizontalAdvance(text) + kTextMargins;
    auto* list = qobject_cast<const QListView*>(&view);
    // Large icons put the name under the icon, over the whole width of the entry.
    bool textBeside = !list || list->viewMode() == QListView::ListMode;
    if (textBeside) needed += view.iconSize().width();
    return needed > place.width();
}

QString PaneListStyleInput::TipFor(const QAbstractItemView& view, const QModelIndex& index, int style) {
    if (!index.isValid()) return {};
    // The info tip, taken from the Name cell's ToolTipRole, wins. The full-name tip is tried only
    // when there is no info tip.
    if (style & liststyle::InfoTip) {
        QString tip = index.siblingAtColumn(PaneListModel::NameColumn).data(Qt::ToolTipRole).toString();
        if (!tip.isEmpty()) return tip;
    }
    if ((style & liststyle::LabelTip) && NameCutOff(view, index))
        return index.siblingAtColumn(PaneListModel::NameColumn).data(Qt::DisplayRole).toString();
    return {};
}

bool PaneListStyleInput::ShowTip(QAbstractItemView& view, const QHelpEvent& help) {
    QModelIndex index = view.indexAt(help.pos());
    QString tip = TipFor(view, index, style_);
    // Hiding on an empty tip removes a tip left over from another entry.
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help.globalPos(), tip, view.viewport(), view.visualRect(index));
    // Returns true even when no tip is shown, so the view never shows its own tooltip for this
    // event.
    return true;
}

bool PaneListStyleInput::eventFilter(QObject* watched, QEvent* event) {
    QAbstractItemView* view = ViewOf(watched);
    if (!view) return false;
    bool oneClick = (style_ & liststyle::OneClickActivate) != 0;
    switch (event->type()) {
        case QEvent::ToolTip:
            return ShowTip(*view, static_cast<QHelpEvent&>(*event));
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Only a left press remembers its entry. Any other press clears it, so only a left
            // press and left release can open.
            pressed_ = mouse->button() == Qt::LeftButton ? view->indexAt(mouse->position().toPoint()) : QModelIndex();
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            QModelIndex released = view->indexAt(mouse->position().toPoint());
            bool plainClick = mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier;
            // Rows are compared rather than indexes, so a press on one column and a release on
            // another column of the same row count as one entry.
            bool sameEntry = pressed_.isValid() && released.isValid() && released.row() == pressed_.row();
            pressed_ = QModelIndex();
            // After the view had its release (the entry is focused and selected).
            if (oneClick && plainClick && sameEntry) QMetaObject::invokeMethod(this, [this] { open_(); }, Qt::QueuedConnection);
            return false;
        }
        case QEvent::MouseButtonDblClick:
            // The first click opened the entry already.
            return oneClick;
        default:
            return false;
    }
}

}  // namespace quorvane
