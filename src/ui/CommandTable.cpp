#include "ui/CommandTable.h"

namespace quorvane {

const Command* CommandTable::Find(int id) const {
    for (const Command& command : commands_)
        if (command.id == id) return &command;
    return nullptr;
}

}  // namespace quorvane
