#pragma once
// The splitter holding the two panes, side by side or one above the other.
// A pane may be collapsed to 0; a double-click on the bar restores equal
// panes when one is collapsed (or at its minimum), else gives the active
// pane the whole length.
#include <QSplitter>
#include <functional>

namespace quorvane {

class PaneSplitter : public QSplitter {
    Q_OBJECT
public:
    static constexpr int kMinimumPaneSize = 50;

    PaneSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Which pane is active (0 first, 1 second), asked by One pane.
    void SetActiveIndexSource(std::function<int()> source) { activeIndex_ = std::move(source); }
    // A context-menu request on the bar between the panes (global position).
    void SetContextMenuHandler(std::function<void(const QPoint&)> handler) { contextMenu_ = std::move(handler); }
    void RequestContextMenu(const QPoint& globalPosition) {
        if (contextMenu_) contextMenu_(globalPosition);
    }

    int UsableLength() const;
    int FirstPaneSize() const;
    void SetFirstPaneSize(int size);
    void EqualPanes();
    void OnePane();
    void HandleDoubleClick();

protected:
    QSplitterHandle* createHandle() override;

private:
    std::function<int()> activeIndex_;
    std::function<void(const QPoint&)> contextMenu_;
};

}  // namespace quorvane
