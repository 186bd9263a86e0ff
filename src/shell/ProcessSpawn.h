#pragma once
// Starts a program without a shell and without waiting for it: the program
// lives on by itself, and a thread of ours collects its end so that no
// zombie is left behind.
#include <string>
#include <vector>

namespace quorvane {

struct SpawnOptions {
    std::string folder;       // the program's current directory; empty: ours
    bool newSession = false;  // its own session: not hit by our terminal's signals
};

// argv[0] is searched on PATH unless it holds a "/". Returns 0 when the
// program started, else the error (a missing program fails here at once).
int SpawnDetached(const std::vector<std::string>& argv, const SpawnOptions& options = {});

}  // namespace quorvane
