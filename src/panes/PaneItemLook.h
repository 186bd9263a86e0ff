#pragma once
// How the pane's entries are drawn under its list-view style bits: the
// selection only on the name unless full-row selection is on, the hot
// entry's name underlined, grid lines between the Details cells. The bits
// are read from the view (ListStyleOf), so every column's delegate draws alike.
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace quorvane {

// The style bits a pane gave its view (0 when none were given).
int ListStyleOf(const QWidget* view);
void SetListStyleOf(QAbstractItemView& view, int style);

class PaneItemLook : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The option an entry's cell is drawn with in a view of the given style;
    // details tells a Details view (columns) from the icon and list views.
    static QStyleOptionViewItem LookOf(int style, bool details, int column, const QStyleOptionViewItem& option);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace quorvane
