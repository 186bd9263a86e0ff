#pragma once
// The two views of a list of items, made alike wherever items are listed
// (the panes, the Find files results): Details, a flat table selecting whole
// rows under fixed, clickable column headers; and the view of the icon and
// list styles, with items of one size laid out in batches, so that lists of
// a hundred thousand items stay quick.
class QListView;
class QTreeView;
class QWidget;

namespace quorvane {

inline constexpr int kSmallIconSize = 16;

QTreeView* NewDetailsView(QWidget* parent);
QListView* NewIconView(QWidget* parent);

}  // namespace quorvane
