#pragma once
// Runs a shell script in a terminal window of the desktop's that stays open
// afterwards: $TERMINAL when set, else x-terminal-emulator, else the first
// common terminal found on PATH. Arguments go to the program as a vector;
// the script path is never part of a shell command text.
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

class TerminalLauncher {
public:
    // The terminal program to use; none when no candidate is on PATH.
    static std::optional<std::string> FindTerminal();
    // The argument vector that makes terminal run "/bin/sh script" and then
    // keep an interactive shell open.
    static std::vector<std::string> CommandLine(const std::string& terminal, const std::string& script);
    // The words that make terminal run the one argument that follows them as
    // a /bin/sh command text and then keep an interactive shell open.
    static std::vector<std::string> CommandTextLine(const std::string& terminal);
    // True when the terminal started (it then lives on by itself). The
    // script runs in folder, so that bare item names in it resolve there.
    static bool RunScript(const std::string& script, const std::string& folder);
};

}  // namespace quorvane
