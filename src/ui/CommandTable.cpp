/*
 * Stores commands in the order added; Find returns the first with a matching id, and that pointer
 * is invalidated when a later Add grows the vector.
 */
#include "ui/CommandTable.h"

namespace quorvane {

void CommandTable::AddPlain(int id, const char* caption, QList<QKeySequence> keys, const char* prompt,
                            std::function<void()> run, std::function<CommandState()> update) {
    Add({id, QString::fromUtf8(caption), std::move(keys), QString::fromUtf8(prompt),
         [run = std::move(run)](const CommandContext&) { run(); }, std::move(update)});
}

const Command* CommandTable::Find(int id) const {
    for (const Command& command : commands_)
        if (command.id == id) return &command;
    return nullptr;
}

}  // namespace quorvane
