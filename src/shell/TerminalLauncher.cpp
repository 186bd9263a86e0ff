/*
 * Finds a terminal program and starts it detached. Its argument vector runs a script, or a given
 * command text, through /bin/sh and then replaces that shell with the user's interactive one.
 */
#include "shell/TerminalLauncher.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "shell/ProcessSpawn.h"
#include "shell/ProgramLocation.h"

namespace quorvane {
namespace {

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // With no slash the whole text is the name: "/usr/bin/xterm" gives "xterm", and "xterm" stays
    // "xterm".
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Each terminal has its own way to take a command and its arguments.
const char* ExecuteOption(const std::string& terminal) {
    const std::string name = BaseName(terminal);
    // Any terminal not singled out here gets "-e".
    return name == "gnome-terminal" ? "--" : name == "xfce4-terminal" ? "-x" : "-e";
}

}  // namespace

std::optional<std::string> TerminalLauncher::FindTerminal() {
    std::vector<std::string> candidates;
    // An empty TERMINAL is skipped rather than tried as a program name.
    if (const char* chosen = std::getenv("TERMINAL"); chosen && *chosen) candidates.emplace_back(chosen);
    for (const char* common : {"x-terminal-emulator", "gnome-terminal", "konsole", "xfce4-terminal", "xterm"})
        candidates.emplace_back(common);
    for (const std::string& candidate : candidates)
        if (std::optional<std::string> found = LocateProgram(candidate)) return found;
    return std::nullopt;
}

std::vector<std::string> TerminalLauncher::CommandLine(const std::string& terminal, const std::string& script) {
    // The script path is "$1" of the inner shell, never part of its command text.
    return {terminal, ExecuteOption(terminal), "/bin/sh", "-c", "/bin/sh \"$1\"; exec \"${SHELL:-/bin/sh}\"", "sh", script};
}

std::vector<std::string> TerminalLauncher::CommandTextLine(const std::string& terminal) {
    // "sh" becomes $0 of the inner shell, and the argument a caller appends becomes $1, which that
    // shell runs with -c.
    return {terminal, ExecuteOption(terminal), "/bin/sh", "-c", "/bin/sh -c \"$1\"; exec \"${SHELL:-/bin/sh}\"", "sh"};
}

bool TerminalLauncher::RunScript(const std::string& script, const std::string& folder) {
    std::optional<std::string> terminal = FindTerminal();
    if (!terminal) return false;
    // Only a 0 from SpawnDetached counts as started.
    return SpawnDetached(CommandLine(*terminal, script), {folder, true}) == 0;
}

}  // namespace quorvane
