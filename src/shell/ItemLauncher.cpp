/*
 * Launching runs on a detached thread. When the path is an executable regular file, that thread
 * starts it directly. Otherwise, or when that start fails, it runs xdg-open with the path. Each
 * program gets its own session and is waited for on that thread.
 */
#include "shell/ItemLauncher.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace quorvane {

void ItemLauncher::LaunchInBackground(const std::string& path) {
    // The path is captured by value, so the thread keeps its own copy after the caller's string is
    // gone.
    std::thread([path] { Launch(path); }).detach();
}

bool ItemLauncher::Launch(const std::string& path) {
    // A direct start counts as success once the program runs, whatever its exit status; xdg-open
    // must also exit with 0, or the launch counts as failed.
    if (IsExecutableFile(path) && SpawnAndWait(path.c_str(), "", false, false)) return true;
    return SpawnAndWait("xdg-open", path, true, true);
}

bool ItemLauncher::IsExecutableFile(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool ItemLauncher::SpawnAndWait(const char* file, const std::string& argument, bool searchPath, bool mustSucceed) {
    std::string program = file;
    // argv holds the program name, an optional argument and the null end; copies are used because
    // argv needs non-const char pointers.
    char* argv[3] = {program.data(), nullptr, nullptr};
    std::string argumentCopy = argument;
    if (!argumentCopy.empty()) argv[1] = argumentCopy.data();

    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) return false;
    // Its own session: the program outlives us and is not hit by our terminal's signals.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = -1;
    int error = searchPath ? posix_spawnp(&child, file, nullptr, &attributes, argv, environ)
                           : posix_spawn(&child, file, nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return false;

    // Reaped here so that no zombie is left; the thread ends with the program.
    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // When waiting fails, the start alone counts, unless an exit status was required.
    if (waited < 0) return !mustSucceed;
    if (!mustSucceed) return true;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace quorvane
