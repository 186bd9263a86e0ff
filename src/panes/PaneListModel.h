#pragma once
// The pane's entries as a Qt model (Name, Size, Date) with a selection model
// kept in step with the pane's own selection in both directions. Texts and
// icons are made when a row is drawn; nothing is stored per row.
#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <functional>

#include "panes/Pane.h"

namespace quorvane {

class PaneListModel : public QAbstractTableModel, public PaneListObserver {
    Q_OBJECT
public:
    enum Column { NameColumn = 0, SizeColumn = 1, DateColumn = 2, ColumnCount = 3 };
    // true for entries cut to the clipboard (drawn ghosted).
    static constexpr int CutRole = Qt::UserRole + 1;
    // Answers of the pane's shell side (cut entries, info tips, the drop highlight); invalid = none.
    using ExtraData = std::function<QVariant(PaneItem& item, int column, int role)>;
    void SetExtraData(ExtraData extra) { extra_ = std::move(extra); }

    explicit PaneListModel(Pane& pane, QObject* parent = nullptr);
    ~PaneListModel() override;

    QItemSelectionModel* SelectionModel() { return &selectionModel_; }
    PaneItem* ItemAt(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The date column caption and texts follow the current date kind.
    void DateKindChanged();
    // Selects whole rows again (a list view selects the name column only).
    void RepushSelection();

    // PaneListObserver
    void ListWillReset() override;
    void ListDidReset() override;
    void ListWillInsert(int row, int count) override;
    void ListDidInsert() override;
    void ListWillRemove(int row, int count) override;
    void ListDidRemove() override;
    void ListRowsChanged(int first, int last) override;
    void ListSelectionChanged(int first, int last) override;
    void ListFocusChanged(int row) override;
    void ListRedrawLocked(bool locked) override;

signals:
    void redrawLocked(bool locked);
    void focusMoved(const QModelIndex& index);

private:
    void PushSelection(int first, int last);
    void PullSelection(const QItemSelection& selected, const QItemSelection& deselected);
    void PullFocus(const QModelIndex& current);

    Pane& pane_;
    QItemSelectionModel selectionModel_;
    bool syncing_ = false;
    ExtraData extra_;
};

}  // namespace quorvane
