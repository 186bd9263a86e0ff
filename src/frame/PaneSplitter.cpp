/*
 * Gives the two-pane splitter handles that pass double-clicks and context-menu requests back to
 * the splitter, which then resizes its panes through SetFirstPaneSize; the second pane always gets
 * what is left of UsableLength.
 */
#include "frame/PaneSplitter.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QSplitterHandle>

namespace quorvane {
namespace {

// The handle createHandle makes for the bar; it keeps the owning splitter and accepts both events
// so they go no further.
class DoubleClickHandle : public QSplitterHandle {
public:
    DoubleClickHandle(Qt::Orientation orientation, PaneSplitter* splitter)
        : QSplitterHandle(orientation, splitter), splitter_(splitter) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        splitter_->HandleDoubleClick();
        event->accept();
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        splitter_->RequestContextMenu(event->globalPos());
        event->accept();
    }

private:
    PaneSplitter* splitter_;
};

}  // namespace

PaneSplitter::PaneSplitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {
    setChildrenCollapsible(true);
    setObjectName(QStringLiteral("PaneSplitter"));
}

QSplitterHandle* PaneSplitter::createHandle() { return new DoubleClickHandle(orientation(), this); }

// Before the first layout all sizes can be zero, so the length falls back to the contents extent
// minus one handle, never below 0.
int PaneSplitter::UsableLength() const {
    QList<int> current = sizes();
    int total = 0;
    for (int size : current) total += size;
    if (total > 0) return total;
    int extent = orientation() == Qt::Horizontal ? contentsRect().width() : contentsRect().height();
    return std::max(0, extent - handleWidth());
}

int PaneSplitter::FirstPaneSize() const {
    QList<int> current = sizes();
    return current.isEmpty() ? 0 : current.first();
}

void PaneSplitter::SetFirstPaneSize(int size) {
    int length = UsableLength();
    // Example: 500 asked of a 300 length gives {300, 0}, and -20 gives {0, 300}.
    size = std::clamp(size, 0, std::max(length, 0));
    setSizes({size, std::max(length - size, 0)});
}

void PaneSplitter::EqualPanes() { SetFirstPaneSize(UsableLength() / 2); }

void PaneSplitter::OnePane() {
    int active = activeIndex_ ? activeIndex_() : 0;
    SetFirstPaneSize(active == 0 ? UsableLength() : 0);
}

// Example: sizes {300, 40} have 40 at or under kMinimumPaneSize, so both become 170 of 340; sizes
// {200, 140} instead give the whole length to the active pane.
void PaneSplitter::HandleDoubleClick() {
    QList<int> current = sizes();
    bool collapsed = false;
    for (int size : current) collapsed = collapsed || size <= kMinimumPaneSize;
    if (collapsed)
        EqualPanes();
    else
        OnePane();
}

}  // namespace quorvane
