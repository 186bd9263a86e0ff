#pragma once
// Opens a file the way the desktop would, on a short-lived thread of its own
// so that the pane stays responsive: an executable file is started directly,
// anything else goes to its default application (xdg-open). No shell runs in
// between, and the path stays the bytes it is on disk.
#include <string>

namespace quorvane {

class ItemLauncher {
public:
    // Returns at once; failures are not reported (the user sees nothing open).
    static void LaunchInBackground(const std::string& path);

    // The blocking part, run on the launch thread: true when a program took the file.
    static bool Launch(const std::string& path);

private:
    static bool IsExecutableFile(const std::string& path);
    // Starts file with the arguments and waits for it; true when it started
    // (and, with mustSucceed, ended with status 0).
    static bool SpawnAndWait(const char* file, const std::string& argument, bool searchPath, bool mustSucceed);
};

}  // namespace quorvane
