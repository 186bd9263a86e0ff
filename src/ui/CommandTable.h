#pragma once
// Commands declared in one table per owner: id, caption, accelerators,
// prompt, handler, and the update handler that sets enabled and checked.
// Menus and tool bars are built from the ids; the frame routes each id to
// the first owner whose table has it.
#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace quorvane {

struct CommandState {
    bool enabled = true;
    std::optional<bool> checked;  // nullopt: not checkable
};

// How the command was given: with Alt held, pane commands act on the inactive pane.
struct CommandContext {
    bool altHeld = false;
    bool shiftHeld = false;  // tested by commands that define rather than apply (layouts)
};

struct Command {
    int id;
    QString caption;
    QList<QKeySequence> keys;
    QString prompt;  // the status-bar text while the menu item is highlighted
    std::function<void(const CommandContext&)> handler;
    std::function<CommandState()> update = [] { return CommandState{}; };
};

class CommandTable {
public:
    CommandTable() = default;
    explicit CommandTable(std::vector<Command> commands) : commands_(std::move(commands)) {}

    void Add(Command command) { commands_.push_back(std::move(command)); }
    // A command that acts the same however it was given (no Alt form).
    void AddPlain(int id, const char* caption, QList<QKeySequence> keys, const char* prompt, std::function<void()> run,
                  std::function<CommandState()> update = [] { return CommandState{}; });
    const Command* Find(int id) const;
    const std::vector<Command>& Commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};

// The owner of one menu's commands: it adds them to the table of the window or
// pane that routes them, and lives as long as that table is used.
class CommandOwner {
public:
    virtual ~CommandOwner() = default;
    virtual void AddTo(CommandTable& commands) = 0;
};

}  // namespace quorvane
