#pragma once
// The text of the help file "Keyboard.txt", made from the command tables
// themselves (and the few keys the panes take before any command), so the
// list always holds exactly the keys that exist.
#include <string>
#include <vector>

#include "ui/CommandTable.h"

namespace quorvane {

struct KeyboardHelpSection {
    std::string title;
    std::vector<const CommandTable*> tables;  // in routing order; a command listed once
};

// One line per key: the key, the command's caption without mnemonic marks, its prompt.
std::string KeyboardHelpText(const std::vector<KeyboardHelpSection>& sections);

}  // namespace quorvane
