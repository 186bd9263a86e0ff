#include "shell/TerminalLauncher.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

extern char** environ;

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
    // Each terminal has its own way to take a command and its arguments.
    const std::string name = BaseName(terminal);
    const char* execute = name == "gnome-terminal" ? "--" : name == "xfce4-terminal" ? "-x" : "-e";
    // The script path is "$1" of the inner shell, never part of its command text.
    return {terminal, execute, "/bin/sh", "-c", "/bin/sh \"$1\"; exec \"${SHELL:-/bin/sh}\"", "sh", script};
}

bool TerminalLauncher::RunScript(const std::string& script, const std::string& folder) {
    std::optional<std::string> terminal = FindTerminal();
    if (!terminal) return false;
    std::vector<std::string> words = CommandLine(*terminal, script);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    // Its own session: the terminal outlives us and is not hit by our terminal's signals.
    int error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    if (error == 0 && !folder.empty()) error = posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = -1;
    if (error == 0) error = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;
    // A thread of its own collects the terminal's end, so that no zombie stays.
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace quorvane
