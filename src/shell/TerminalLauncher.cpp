#include "shell/TerminalLauncher.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "shell/ProcessSpawn.h"

namespace quorvane {
namespace {

bool IsExecutable(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program's path: as given when it holds a "/", else the first match on PATH.
std::optional<std::string> Locate(const std::string& program) {
    if (program.empty()) return std::nullopt;
    if (program.find('/') != std::string::npos) return IsExecutable(program) ? std::optional(program) : std::nullopt;
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t colon = folders.find(':', start);
        if (colon == std::string::npos) colon = folders.size();
        std::string folder = folders.substr(start, colon - start);
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
        if (IsExecutable(candidate)) return candidate;
        start = colon + 1;
    }
    return std::nullopt;
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Each terminal has its own way to take a command and its arguments.
const char* ExecuteOption(const std::string& terminal) {
    const std::string name = BaseName(terminal);
    return name == "gnome-terminal" ? "--" : name == "xfce4-terminal" ? "-x" : "-e";
}

}  // namespace

std::optional<std::string> TerminalLauncher::FindTerminal() {
    std::vector<std::string> candidates;
    if (const char* chosen = std::getenv("TERMINAL"); chosen && *chosen) candidates.emplace_back(chosen);
    for (const char* common : {"x-terminal-emulator", "gnome-terminal", "konsole", "xfce4-terminal", "xterm"})
        candidates.emplace_back(common);
    for (const std::string& candidate : candidates)
        if (std::optional<std::string> found = Locate(candidate)) return found;
    return std::nullopt;
}

std::vector<std::string> TerminalLauncher::CommandLine(const std::string& terminal, const std::string& script) {
    // The script path is "$1" of the inner shell, never part of its command text.
    return {terminal, ExecuteOption(terminal), "/bin/sh", "-c", "/bin/sh \"$1\"; exec \"${SHELL:-/bin/sh}\"", "sh", script};
}

std::vector<std::string> TerminalLauncher::CommandTextLine(const std::string& terminal) {
    return {terminal, ExecuteOption(terminal), "/bin/sh", "-c", "/bin/sh -c \"$1\"; exec \"${SHELL:-/bin/sh}\"", "sh"};
}

bool TerminalLauncher::RunScript(const std::string& script, const std::string& folder) {
    std::optional<std::string> terminal = FindTerminal();
    if (!terminal) return false;
    return SpawnDetached(CommandLine(*terminal, script), {folder, true}) == 0;
}

}  // namespace quorvane
