#pragma once
// The sizes of one resizable bar in its three states (docked at the top or
// bottom, docked at a side, floating), followed as the user resizes it and
// kept in "SizeBar %X" of "MainFrame Settings". Any dock widget of the frame
// takes part by Attach with its identifier.
#include <QObject>

#include "core/SettingsStore.h"
#include "frame/BarSizes.h"

class QDockWidget;
class QMainWindow;

namespace quorvane {

class ResizableBarSizes : public QObject {
    Q_OBJECT
public:
    // Follows the bar's sizes from now on; the object lives as long as the bar.
    static ResizableBarSizes& Attach(QMainWindow& window, QDockWidget& bar, int barId);

    int BarId() const { return barId_; }
    const BarSizes& Sizes() const { return sizes_; }
    // Takes the known pairs of sizes and gives the bar the size of its present state.
    void SetSizes(const BarSizes& sizes);
    // Reads the stored sizes (pairs below the bar's minimum are ignored) and applies them.
    void Restore(SettingsStore& store);
    void Save(SettingsStore& store) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ResizableBarSizes(QMainWindow& window, QDockWidget& bar, int barId);
    // The size slot of the bar's present state.
    BarSize& Current();
    void Apply();
    // After the bar appears or changes state, its stored size follows once the layout has settled.
    void ApplyWhenSettled();

    QMainWindow& window_;
    QDockWidget& bar_;
    int barId_;
    BarSizes sizes_;
    bool settling_ = false;  // the layout's own resizes are not the user's
};

}  // namespace quorvane
