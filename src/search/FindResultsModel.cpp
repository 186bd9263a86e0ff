/*
 * Serves the found items as a flat table of four columns and keeps the attached views in step as
 * rows are added, removed or reordered. Append announces a whole batch as one insertion. Remove
 * groups the rows into runs and removes them from the bottom up, or resets the model when there
 * are many runs. Sort reorders the items and moves each persistent index to its item's new row.
 * Cell texts and icons are made in data() when asked, from the item and the general settings.
 */
#include "search/FindResultsModel.h"

#include <algorithm>

#include "panes/DisplayTexts.h"
#include "panes/ItemIconProvider.h"
#include "ui/QStringBytes.h"

namespace quorvane {
namespace {

// Past this many separate runs of rows, one reset is cheaper than a removal per run.
constexpr std::size_t kMostRemovedRuns = 64;

// The rows as runs [first, last], last run first.
std::vector<std::pair<int, int>> RunsFromTheEnd(std::vector<int> rows) {
    // Sorting and dropping duplicates turns, say, {5, 1, 2, 7, 6, 2} into {1, 2, 5, 6, 7}, which
    // the loop groups into the runs [1, 2] and [5, 7].
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<std::pair<int, int>> runs;
    for (int row : rows) {
        if (!runs.empty() && runs.back().second + 1 == row)
            runs.back().second = row;
        else
            runs.emplace_back(row, row);
    }
    // Reversed to [5, 7], [1, 2], so removing the bottom run first leaves the row numbers of the
    // runs above it unchanged.
    std::reverse(runs.begin(), runs.end());
    return runs;
}

}  // namespace

FindResultsModel::FindResultsModel(const GeneralSettings& general, QObject* parent)
    : QAbstractTableModel(parent), general_(general) {}

std::string FindResultsModel::SizeText(const FoundItem& item) const {
    return SizeColumnText(item, FolderKind::FileSystemFolder, general_.bPlainBytesFormat);
}

std::string FindResultsModel::DateText(const FoundItem& item) const { return DateColumnText(item.Time(CurrentDateKind())); }

void FindResultsModel::Append(std::vector<FindHit>&& hits) {
    if (hits.empty()) return;
    const int first = items_.Count();
    // All the new rows are announced at once, after the existing ones: with 10 rows and 5 hits
    // they are rows 10 to 14. An empty batch returned earlier, since it would give a last row
    // before the first.
    beginInsertRows({}, first, first + static_cast<int>(hits.size()) - 1);
    items_.Append(std::move(hits));
    endInsertRows();
}

void FindResultsModel::Remove(const std::vector<int>& rows) {
    const std::vector<std::pair<int, int>> runs = RunsFromTheEnd(rows);
    // One reset replaces more than 64 separate removal signals; a reset drops every persistent
    // index at once.
    if (runs.size() > kMostRemovedRuns) {
        beginResetModel();
        items_.Remove(rows);
        endResetModel();
        return;
    }
    for (const auto& [first, last] : runs) {
        beginRemoveRows({}, first, last);
        // The run's rows, first through last, in order, as the rows to take out of the items.
        std::vector<int> run(static_cast<std::size_t>(last - first + 1));
        for (int row = first; row <= last; ++row) run[static_cast<std::size_t>(row - first)] = row;
        items_.Remove(std::move(run));
        endRemoveRows();
    }
}

void FindResultsModel::Sort(const SortRequest& request) {
    // With fewer than two items, or no sort key, no layout change is announced.
    if (items_.Count() < 2 || request.key == SortKey::Unsorted) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    items_.Sort(request);
    std::vector<int> newRowOf(static_cast<std::size_t>(items_.Count()));
    // Each item's row field is read as its row before the sort, so newRowOf maps an old row to its
    // new one: if the item now at row 0 has row 2, newRowOf[2] is 0.
    for (int row = 0; row < items_.Count(); ++row) newRowOf[static_cast<std::size_t>(items_.At(row).row)] = row;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.push_back(index.isValid() ? this->index(newRowOf[static_cast<std::size_t>(index.row())], index.column())
                                        : index);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int FindResultsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : items_.Count(); }

int FindResultsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant FindResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= items_.Count()) return {};
    FoundItem& item = items_.At(index.row());
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case NameColumn: return QStringFromBytes(item.DisplayName());
                case FolderColumn: return QStringFromBytes(item.folderPath);
                case SizeColumn: return QStringFromBytes(SizeText(item));
                // Any other column, the date column, shows the item's time of the current date
                // kind.
                default: return QStringFromBytes(DateText(item));
            }
        case Qt::DecorationRole:
            if (index.column() != NameColumn) return {};
            return ItemIconProvider::Instance().IconFor(item, general_.bUsePlainIcons);
        case Qt::TextAlignmentRole:
            if (index.column() == SizeColumn) return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant FindResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::TextAlignmentRole)
        return int((section == SizeColumn ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (section) {
        case NameColumn: return QStringLiteral("Name");
        case FolderColumn: return QStringLiteral("In Folder");
        case SizeColumn: return QStringLiteral("Size");
        default: return QStringFromBytes(DateKindCaption(CurrentDateKind()));
    }
}

}  // namespace quorvane
