#pragma once
// The context menu of a pane: for selected items Open, Open With (the
// desktop's applications for the item's type), Cut, Copy, Paste, Delete,
// Rename and Properties; on empty space the pane menu (New file, New folder,
// Paste, Paste Link, Sort by, View) with "S&hell new" listing the templates
// folder. The verbs run the pane's own commands. Opened by the right button
// (at release, so that a right-button drag can start) or from the keyboard
// (Menu key, Shift+F10) beside the focused entry.
#include <QObject>
#include <QPoint>
#include <string>
#include <vector>

class QAbstractItemView;
class QMenu;

namespace quorvane {

class PaneShell;

class PaneContextMenu : public QObject {
    Q_OBJECT
public:
    PaneContextMenu(PaneShell& shell, std::vector<QAbstractItemView*> views);
    ~PaneContextMenu() override;

    // Builds the menu for the present selection (the caller owns it).
    QMenu* Build();
    // Where a menu opened from the keyboard appears, in global coordinates.
    QPoint KeyboardPosition(QAbstractItemView* view) const;
    void Open(const QPoint& globalPosition);
    // A right-button drag started: the pending menu of its press is dropped.
    void CancelPending() { pending_ = false; }
    // The templates of "S&hell new": the visible files of the templates folder, sorted.
    static std::vector<std::string> Templates();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddCommand(QMenu* menu, int id, const QString& caption = {});
    void AddOpenWith(QMenu* menu);
    void AddShellNew(QMenu* menu);
    void BuildItemMenu(QMenu* menu);
    void BuildPaneMenu(QMenu* menu);

    PaneShell& shell_;
    std::vector<QAbstractItemView*> views_;
    bool pending_ = false;
};

}  // namespace quorvane
