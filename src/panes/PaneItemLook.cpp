/*
 * Stores a pane's list-view style bits as a dynamic property on the view and draws every cell from
 * them. LookOf changes a copy of Qt's option: it drops the selected state from non-Name Details
 * cells and underlines the hot name. paint hands that copy to the base delegate and then adds grid
 * lines on top. Because every delegate reads the same property, all columns of one view draw
 * alike.
 */
#include "panes/PaneItemLook.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QTreeView>

#include "panes/ListStyle.h"
#include "panes/PaneListModel.h"

namespace quorvane {
namespace {

constexpr const char* kListStyleProperty = "quorvaneListStyle";

}  // namespace

// A null view, or one that never had the property set, reads as 0, so every style bit is off.
int ListStyleOf(const QWidget* view) { return view ? view->property(kListStyleProperty).toInt() : 0; }

void SetListStyleOf(QAbstractItemView& view, int style) {
    view.setProperty(kListStyleProperty, style);
    // The viewport is repainted right away, so a style change shows without waiting for the next
    // paint.
    view.viewport()->update();
}

QStyleOptionViewItem PaneItemLook::LookOf(int style, bool details, int column, const QStyleOptionViewItem& option) {
    QStyleOptionViewItem look(option);
    // In Details without full-row select, only the Name cell stays selected. Icon and list views
    // have a single column, so their cell keeps the selected state.
    if (details && column != PaneListModel::NameColumn && !(style & liststyle::FullRowSelect))
        look.state &= ~QStyle::State_Selected;
    // A cell counts as hot only while track-select is on, even though the pointer is over it.
    bool hot = (look.state & QStyle::State_MouseOver) && (style & liststyle::TrackSelect);
    if (hot && (style & liststyle::UnderlineHot) && column == PaneListModel::NameColumn) look.font.setUnderline(true);
    return look;
}

void PaneItemLook::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    int style = ListStyleOf(option.widget);
    bool details = qobject_cast<const QTreeView*>(option.widget) != nullptr;
    QStyledItemDelegate::paint(painter, LookOf(style, details, index.column(), option), index);
    if (!details || !(style & liststyle::GridLines)) return;
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    const QRect& cell = option.rect;
    // Only the right and bottom edges are drawn; the cell to the left and the row above draw the
    // other two.
    painter->drawLine(cell.topRight(), cell.bottomRight());
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    painter->restore();
}

}  // namespace quorvane
