#pragma once
// The macros of a typed command: $L and $R the left and right pane's folder,
// $P the active pane's, $I the inactive pane's, $N the name of the active
// pane's focused item. A value is a name from disk, so it goes in quoted for
// the quoting it lands in: always exactly one argument, whatever its bytes
// ("x; rm -rf ~", quotes, line feeds), and a name starting with "-" that
// begins a word is written "./-name" so that it cannot pass for an option.
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

struct MacroValues {
    std::string left;
    std::string right;
    std::string active;
    std::string inactive;
    std::optional<std::string> focusedName;  // none: "$N" stays as typed
};

// Replaces every macro in one pass (so no value is read as a macro). A macro
// is "$" and its upper-case letter, not followed by a letter, digit or "_"
// ($PATH stays the shell's variable); a backslash-escaped "$" is text.
std::string ReplaceCommandMacros(std::string_view command, const MacroValues& values);

}  // namespace quorvane
