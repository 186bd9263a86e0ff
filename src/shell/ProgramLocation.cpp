/*
 * Finds a program on PATH as a shell would, finds the folder of the running executable through
 * "/proc/self/exe", and tests for regular files. All checks use stat, which follows links.
 */
#include "shell/ProgramLocation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace quorvane {
namespace {

bool IsExecutable(const std::string& path) {
    struct stat status {};
    // access checks execute permission for the real user, and the stat check rejects folders,
    // which can also pass X_OK.
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::string> LocateProgram(const std::string& program) {
    if (program.empty()) return std::nullopt;
    // A name with a slash is checked where it is, without searching PATH.
    if (program.find('/') != std::string::npos) return IsExecutable(program) ? std::optional(program) : std::nullopt;
    const char* path = std::getenv("PATH");
    // With PATH unset, this fixed list is searched.
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // "<=" lets the empty entry after a trailing colon be visited. Example: "/bin::/usr/bin" tries
    // "/bin", ".", "/usr/bin", and "/bin:" tries "/bin" then ".".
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

std::string ProgramFolder() {
    std::vector<char> buffer(4096);
    for (;;) {
        // readlink writes no terminator and silently cuts long targets, so a length equal to the
        // buffer may be cut short.
        ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        if (static_cast<std::size_t>(length) < buffer.size()) {
            std::string program(buffer.data(), static_cast<std::size_t>(length));
            std::size_t slash = program.rfind('/');
            // "/usr/bin/prog" gives "/usr/bin", and "/prog" gives "/" (a slash at 0 keeps one
            // character).
            return slash == std::string::npos ? std::string() : program.substr(0, slash == 0 ? 1 : slash);
        }
        buffer.resize(buffer.size() * 2);  // cut short: try again with more room
    }
}

bool IsRegularFilePath(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace quorvane
