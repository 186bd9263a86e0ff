/*
 * Creates the two item-list views with the settings shared by every place that lists items. Each
 * view is owned through parent, and the caller sets its model.
 */
#include "ui/ItemListViews.h"

#include <QHeaderView>
#include <QListView>
#include <QTreeView>

namespace quorvane {

QTreeView* NewDetailsView(QWidget* parent) {
    auto* view = new QTreeView(parent);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setIconSize(QSize(kSmallIconSize, kSmallIconSize));
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsMovable(false);
    view->header()->setSectionsClickable(true);
    return view;
}

QListView* NewIconView(QWidget* parent) {
    auto* view = new QListView(parent);
    view->setUniformItemSizes(true);
    // Batched layout places items 2000 at a time, so a large list stays responsive while it is
    // laid out.
    view->setLayoutMode(QListView::Batched);
    view->setBatchSize(2000);
    view->setResizeMode(QListView::Adjust);
    view->setMovement(QListView::Static);
    return view;
}

}  // namespace quorvane
