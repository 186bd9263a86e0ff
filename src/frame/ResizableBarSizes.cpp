/*
 * Keeps one size per bar state: floating, docked top or bottom, docked at a side. Resizes made
 * while the bar is visible and not settling go into the slot of the present state; after showing,
 * docking or floating, that slot is applied once the event loop has run, or, if still unknown, the
 * layout's size is taken into it. Restore and Save move the three sizes through the settings
 * store.
 */
#include "frame/ResizableBarSizes.h"

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <utility>

#include "frame/FrameSettings.h"

namespace quorvane {

ResizableBarSizes::ResizableBarSizes(QMainWindow& window, QDockWidget& bar, int barId)
    : QObject(&bar), window_(window), bar_(bar), barId_(barId) {
    bar_.installEventFilter(this);
    connect(&bar_, &QDockWidget::topLevelChanged, this, &ResizableBarSizes::ApplyWhenSettled);
    connect(&bar_, &QDockWidget::dockLocationChanged, this, &ResizableBarSizes::ApplyWhenSettled);
}

ResizableBarSizes& ResizableBarSizes::Attach(QMainWindow& window, QDockWidget& bar, int barId) {
    return *new ResizableBarSizes(window, bar, barId);
}

BarSize& ResizableBarSizes::Current() {
    if (bar_.isFloating()) return sizes_.floating;
    Qt::DockWidgetArea area = window_.dockWidgetArea(&bar_);
    // Left, right and no dock area all use the side slot.
    return area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea ? sizes_.horizontal : sizes_.vertical;
}

bool ResizableBarSizes::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &bar_ && event->type() == QEvent::Show) ApplyWhenSettled();
    // Resizes while settling_ is set come from the layout and are not recorded.
    if (watched == &bar_ && event->type() == QEvent::Resize && bar_.isVisible() && !settling_) {
        QSize size = bar_.size();
        Current() = {size.width(), size.height()};
    }
    return QObject::eventFilter(watched, event);
}

void ResizableBarSizes::SetSizes(const BarSizes& sizes) {
    for (auto [mine, given] : {std::pair{&sizes_.horizontal, &sizes.horizontal}, std::pair{&sizes_.vertical, &sizes.vertical},
                               std::pair{&sizes_.floating, &sizes.floating}})
        if (given->Known()) *mine = *given;
    Apply();
}

void ResizableBarSizes::ApplyWhenSettled() {
    settling_ = true;
    // A zero-delay timer runs after the pending layout events, when isFloating and dockWidgetArea
    // reflect the new state.
    QTimer::singleShot(0, this, [this] {
        settling_ = false;
        if (!bar_.isVisible()) return;
        if (Current().Known()) {
            Apply();
        } else {
            Current() = {bar_.width(), bar_.height()};  // the size the layout gave it is the one to keep
        }
    });
}

void ResizableBarSizes::Apply() {
    const BarSize& wanted = Current();
    if (!wanted.Known()) return;
    if (bar_.isFloating()) {
        bar_.resize(wanted.cx, wanted.cy);
    } else if (&wanted == &sizes_.vertical) {
        window_.resizeDocks({&bar_}, {wanted.cx}, Qt::Horizontal);
    } else {
        window_.resizeDocks({&bar_}, {wanted.cy}, Qt::Vertical);
    }
}

void ResizableBarSizes::Restore(SettingsStore& store) {
    std::string text = store.ReadSettingString(kMainFrameSection, BarSizesValueName(barId_), "");
    if (text.empty()) return;
    // The minimum passed to ParseBarSizes is at least 1×1; with no stored text the sizes are left
    // untouched.
    QSize minimum = bar_.minimumSizeHint().expandedTo(QSize(1, 1));
    BarSizes stored = ParseBarSizes(text, {minimum.width(), minimum.height()});
    // Once the window has laid itself out and taken its stored arrangement: the bar's own sizes win.
    QTimer::singleShot(0, this, [this, stored] { SetSizes(stored); });
}

void ResizableBarSizes::Save(SettingsStore& store) const {
    store.WriteSettingString(kMainFrameSection, BarSizesValueName(barId_), FormatBarSizes(sizes_));
}

}  // namespace quorvane
