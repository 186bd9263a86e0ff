#pragma once
// Turns command ids into QActions on a window and routes each trigger to the
// first owner that handles the id, in the order the owners are given (the
// active pane first, then the frame). Keeps enabled and checked states fresh
// when a menu opens and on idle.
#include <QAction>
#include <QHash>
#include <QObject>
#include <functional>
#include <vector>

#include "ui/CommandTable.h"

class QMenu;
class QWidget;

namespace quorvane {

class CommandRouter : public QObject {
    Q_OBJECT
public:
    // owners() answers the command tables in routing order at the moment of use.
    CommandRouter(QWidget* window, std::function<std::vector<const CommandTable*>()> owners);

    // The action of an id (made on first use from the first table that has it).
    QAction* Action(int id);
    // Adds the action of each id to menu; 0 adds a separator.
    void AddToMenu(QMenu* menu, const std::vector<int>& ids);
    void UpdateStates();
    // Runs the command as if triggered (used by tests and the tool bars).
    bool Execute(int id, const CommandContext& context = {});
    // Sets the keys of every command aside (false) or puts them back (true),
    // so that a text field gets the keys it is typed with.
    void SetKeysEnabled(bool enabled);
    // The command tables in routing order, as the keys and menus see them now.
    std::vector<const CommandTable*> Tables() const { return owners_(); }

protected:
    // Before a key is matched against the shortcuts, the states are brought up to
    // date, so a key pressed right after a change (Insert, then F5) is not lost.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Command* Route(int id) const;

    QWidget* window_;
    std::function<std::vector<const CommandTable*>()> owners_;
    QHash<int, QAction*> actions_;
    bool keysEnabled_ = true;
};

}  // namespace quorvane
