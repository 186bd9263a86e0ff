/*
 * Presents the PaneList as a three-column Qt table model and registers as its observer, turning
 * each Will/Did call into Qt's begin/end notifications. Selection lives in two places, the list
 * and selectionModel_. PushSelection copies list to selection model, and PullSelection/PullFocus
 * copy selection-model signals back. syncing_ marks a copy in progress, so the echo each copy
 * triggers is ignored rather than bounced back. Cell texts and icons come from the pane at draw
 * time, after an optional extra callback gets the first chance to answer.
 */
#include "panes/PaneListModel.h"

#include "panes/DisplayTexts.h"
#include "panes/ItemIconProvider.h"

namespace quorvane {
namespace {

QString ToDisplay(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Runs a block with the sync guard set, so that the two selections do not echo.
template <class Work>
void Guarded(bool& flag, Work work) {
    // Restores the previous value rather than false, so nested guarded blocks keep the flag set
    // until the outermost one ends.
    bool previous = flag;
    flag = true;
    work();
    flag = previous;
}

}  // namespace

PaneListModel::PaneListModel(Pane& pane, QObject* parent)
    : QAbstractTableModel(parent), pane_(pane), selectionModel_(this) {
    // From here on the list reports each change to this model. The destructor clears the link, so
    // the list never calls a destroyed model.
    pane_.List().SetObserver(this);
    // Clicks and keys in the views change selectionModel_; these connections copy those changes
    // into the list.
    connect(&selectionModel_, &QItemSelectionModel::selectionChanged, this, &PaneListModel::PullSelection);
    connect(&selectionModel_, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { PullFocus(current); });
}

PaneListModel::~PaneListModel() { pane_.List().SetObserver(nullptr); }

PaneItem* PaneListModel::ItemAt(const QModelIndex& index) const {
    // Rows past the list's end give null, and data then answers with an empty QVariant.
    if (!index.isValid() || index.row() >= pane_.List().Count()) return nullptr;
    return pane_.List().At(index.row());
}

int PaneListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : pane_.List().Count(); }

int PaneListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant PaneListModel::data(const QModelIndex& index, int role) const {
    PaneItem* item = ItemAt(index);
    if (!item) return {};
    if (extra_) {
        // The extra callback is asked first for every column and role, and any valid answer wins.
        // Roles such as ToolTipRole or CutRole are answered only there, since the switch returns
        // nothing for them.
        QVariant extra = extra_(*item, index.column(), role);
        if (extra.isValid()) return extra;
    }
    switch (role) {
        case Qt::DisplayRole:
            if (index.column() == NameColumn) return ToDisplay(item->DisplayName());
            if (index.column() == SizeColumn) return ToDisplay(pane_.SizeText(*item));
            // Every column other than Name and Size is the date column.
            return ToDisplay(pane_.DateText(*item));
        case Qt::DecorationRole:
            if (index.column() != NameColumn) return {};
            // The icon is only on the Name cell; the pane's plain-icons setting picks the kind.
            return ItemIconProvider::Instance().IconFor(*item, pane_.General().bUsePlainIcons);
        case Qt::TextAlignmentRole:
            if (index.column() == SizeColumn) return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

// The name is edited only by the pane's in-place rename (the views have no edit triggers).
Qt::ItemFlags PaneListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == NameColumn) flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant PaneListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::TextAlignmentRole)
        return int((section == SizeColumn ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    if (section == NameColumn) return QStringLiteral("Name");
    if (section == SizeColumn) return QStringLiteral("Size");
    // The date caption follows the pane's current date kind, so DateKindChanged must announce a
    // header change.
    return ToDisplay(DateKindCaption(pane_.CurrentDateKind()));
}

void PaneListModel::DateKindChanged() {
    emit headerDataChanged(Qt::Horizontal, DateColumn, DateColumn);
    // Only the date cells of existing rows are marked changed. With no rows, only the header is
    // refreshed.
    if (rowCount() > 0) emit dataChanged(index(0, DateColumn), index(rowCount() - 1, DateColumn));
}

void PaneListModel::RepushSelection() {
    Guarded(syncing_, [&] { PushSelection(0, rowCount() - 1); });
}

void PaneListModel::ListWillReset() { beginResetModel(); }

void PaneListModel::ListDidReset() {
    endResetModel();
    Guarded(syncing_, [&] {
        selectionModel_.clear();
        // After a reset, the selection model is emptied and refilled from the list. The current
        // index is set with NoUpdate, so focus moves without selecting. All of this is guarded, so
        // none of it comes back as a pull.
        PushSelection(0, rowCount() - 1);
        int focused = pane_.List().Focused();
        if (focused >= 0) selectionModel_.setCurrentIndex(index(focused, 0), QItemSelectionModel::NoUpdate);
    });
}

void PaneListModel::ListWillInsert(int row, int count) { beginInsertRows({}, row, row + count - 1); }

void PaneListModel::ListDidInsert() {
    // The selection model adjusts itself to the inserted rows, and may signal while doing so. The
    // guard keeps those signals out of the list.
    Guarded(syncing_, [&] { endInsertRows(); });
}

void PaneListModel::ListWillRemove(int row, int count) { beginRemoveRows({}, row, row + count - 1); }

void PaneListModel::ListDidRemove() {
    // Rows removed from the model drop out of its selection, and the resulting selectionChanged
    // must not be pulled into the list, whose flags were already erased.
    Guarded(syncing_, [&] { endRemoveRows(); });
}

void PaneListModel::ListRowsChanged(int first, int last) {
    emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
}

void PaneListModel::ListSelectionChanged(int first, int last) {
    // When a pull changes the list, that change arrives here with syncing_ set and stops.
    if (syncing_) return;  // the change came from the selection model itself
    Guarded(syncing_, [&] { PushSelection(first, last); });
}

void PaneListModel::ListFocusChanged(int row) {
    if (syncing_) return;
    Guarded(syncing_, [&] {
        QModelIndex target = row >= 0 ? index(row, 0) : QModelIndex();
        selectionModel_.setCurrentIndex(target, QItemSelectionModel::NoUpdate);
    });
    // focusMoved is emitted outside the guard, and only for a real row; a move to no focus emits
    // nothing.
    if (row >= 0) emit focusMoved(index(row, 0));
}

void PaneListModel::ListRedrawLocked(bool locked) { emit redrawLocked(locked); }

// Copies the pane's selection of rows first..last into the selection model, in runs.
void PaneListModel::PushSelection(int first, int last) {
    if (first > last) return;
    const PaneList& list = pane_.List();
    QItemSelection toSelect;
    for (int row = first; row <= last; ++row) {
        if (!list.IsSelected(row)) continue;
        int end = row;
        while (end + 1 <= last && list.IsSelected(end + 1)) ++end;
        toSelect.select(index(row, 0), index(end, ColumnCount - 1));
        row = end;
    }
    QItemSelection range(index(first, 0), index(last, ColumnCount - 1));
    // The whole span is deselected first and the runs are selected afterwards, so rows unselected
    // in the list lose their selection in the view too.
    selectionModel_.select(range, QItemSelectionModel::Deselect);
    if (!toSelect.isEmpty()) selectionModel_.select(toSelect, QItemSelectionModel::Select);
}

void PaneListModel::PullSelection(const QItemSelection& selected, const QItemSelection& deselected) {
    if (syncing_) return;
    Guarded(syncing_, [&] {
        // Deselections are applied before selections. Only the rows of each range matter; its
        // columns are ignored.
        for (const QItemSelectionRange& range : deselected) pane_.List().SetSelectedRange(range.top(), range.bottom(), false);
        for (const QItemSelectionRange& range : selected) pane_.List().SetSelectedRange(range.top(), range.bottom(), true);
    });
}

void PaneListModel::PullFocus(const QModelIndex& current) {
    if (syncing_) return;
    // An invalid current index means focus -1.
    Guarded(syncing_, [&] { pane_.List().SetFocused(current.isValid() ? current.row() : -1); });
}

}  // namespace quorvane
