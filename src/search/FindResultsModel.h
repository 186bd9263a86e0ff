#pragma once
// The rows of a results window as a Qt model: Name (with its icon), In
// Folder, Size and the date of the program-wide date kind. Texts and icons
// are made when a row is drawn; rows arrive in bulk (one insertion per batch
// of hits), so a search of 100,000 hits never adds a widget per row.
#include <QAbstractTableModel>

#include "core/GeneralSettings.h"
#include "search/FoundItems.h"

namespace quorvane {

class FindResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn = 0, FolderColumn = 1, SizeColumn = 2, DateColumn = 3, ColumnCount = 4 };

    FindResultsModel(const GeneralSettings& general, QObject* parent = nullptr);

    FoundItems& Items() { return items_; }
    const FoundItems& Items() const { return items_; }
    DateKind CurrentDateKind() const { return static_cast<DateKind>(general_.eFileDateUzed); }
    std::string SizeText(const FoundItem& item) const;
    std::string DateText(const FoundItem& item) const;

    void Append(std::vector<FindHit>&& hits);
    // Removes the rows; the views' selection and current row of the others stay.
    void Remove(const std::vector<int>& rows);
    // Reorders the rows; selected rows stay selected.
    void Sort(const SortRequest& request);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const GeneralSettings& general_;
    FoundItems items_;
};

}  // namespace quorvane
