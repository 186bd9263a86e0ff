#pragma once
// What the list-view style bits change in the pane's input: one click opens
// an entry (a double click then opens nothing more), the entry under the
// pointer is tracked, and hovering shows the info tip or, for a cut-off name,
// the name in full; without either tip bit nothing is shown.
#include <QModelIndex>
#include <QObject>
#include <functional>
#include <initializer_list>
#include <vector>

class QAbstractItemView;
class QHelpEvent;

namespace quorvane {

class PaneListStyleInput : public QObject {
    Q_OBJECT
public:
    // Watches the views; open runs the pane's open of the clicked entry.
    PaneListStyleInput(std::initializer_list<QAbstractItemView*> views, std::function<void()> open, QObject* parent);

    // Gives every view the style (their look reads it from there).
    void SetStyle(int style);
    int Style() const { return style_; }

    // The tip a hover over index shows under the style: the info tip, the
    // full name when the view cuts it off, or nothing.
    static QString TipFor(const QAbstractItemView& view, const QModelIndex& index, int style);
    // The name of index does not fit its place in the view.
    static bool NameCutOff(const QAbstractItemView& view, const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView* ViewOf(QObject* viewport) const;
    bool ShowTip(QAbstractItemView& view, const QHelpEvent& help);

    std::vector<QAbstractItemView*> views_;
    std::function<void()> open_;
    int style_ = 0;
    QPersistentModelIndex pressed_;
};

}  // namespace quorvane
