/*
 * Starts a program through posix_spawnp with our environment, optionally in a new session and
 * another current folder. A detached thread then waits for the child so that its exit status is
 * collected.
 */
#include "shell/ProcessSpawn.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace quorvane {
namespace {

void ReapInBackground(pid_t child) {
    std::thread([child] {
        int status = 0;
        // Retried when interrupted, so the thread ends only once the child is reaped or waitpid
        // fails otherwise.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

int SpawnDetached(const std::vector<std::string>& argv, const SpawnOptions& options) {
    // An empty argv or program name fails with ENOENT before anything is set up.
    if (argv.empty() || argv.front().empty()) return ENOENT;
    std::vector<char*> pointers;
    // The pointers refer into argv's strings, so argv must outlive the spawn call. The list ends
    // with the null pointer posix_spawnp expects.
    for (const std::string& word : argv) pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (int error = posix_spawn_file_actions_init(&actions); error != 0) return error;
    posix_spawnattr_t attributes;
    if (int error = posix_spawnattr_init(&attributes); error != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return error;
    }
    // Once both objects are initialised, each later step runs only if the earlier ones succeeded,
    // and both objects are destroyed on every path.
    int error = options.newSession ? posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID) : 0;
    if (error == 0 && !options.folder.empty())
        error = posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
    pid_t child = -1;
    if (error == 0) error = posix_spawnp(&child, pointers[0], &actions, &attributes, pointers.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // A reaper is started only for a child that was really spawned.
    if (error == 0) ReapInBackground(child);
    return error;
}

}  // namespace quorvane
