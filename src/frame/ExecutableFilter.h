#pragma once
// The file dialog's filter for executable programs: folders (to move about
// in) and files that may be executed. This platform marks programs by their
// permission bits, not by an extension such as .exe or .com.
#include <QSortFilterProxyModel>

namespace quorvane {

class ExecutableFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

}  // namespace quorvane
