#pragma once
// Runs a piece of work in a child process under a watchdog, so that a fault
// that would block for ever or eat the machine's memory fails its test
// instead: the child is killed when it runs too long or when its resident
// memory grows too far.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

namespace testing_support {

enum class BoundedRunEnd { Finished, TooLong, TooMuchMemory, Crashed };

inline const char* Describe(BoundedRunEnd end) {
    switch (end) {
        case BoundedRunEnd::Finished: return "finished";
        case BoundedRunEnd::TooLong: return "ran too long (blocked?)";
        case BoundedRunEnd::TooMuchMemory: return "used too much memory";
        case BoundedRunEnd::Crashed: return "crashed";
    }
    return "?";
}

inline void PrintTo(BoundedRunEnd end, std::ostream* out) { *out << Describe(end); }

struct BoundedRunResult {
    BoundedRunEnd end = BoundedRunEnd::Crashed;
    int exitCode = -1;  // the work's answer when it finished
};

inline long ResidentBytesOf(pid_t pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

// work's answer (0..124) becomes the child's exit code; an exception ends it with 125.
inline BoundedRunResult RunBounded(const std::function<int()>& work, long maxGrowthBytes,
                                   std::chrono::milliseconds timeout) {
    const long baseline = ResidentBytesOf(::getpid());
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        int answer = 125;
        try {
            answer = work();
        } catch (...) {}
        ::_exit(answer);
    }
    if (pid < 0) return {};
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            if (WIFEXITED(status)) return {BoundedRunEnd::Finished, WEXITSTATUS(status)};
            return {};
        }
        BoundedRunEnd reason = BoundedRunEnd::Finished;
        if (ResidentBytesOf(pid) - baseline > maxGrowthBytes)
            reason = BoundedRunEnd::TooMuchMemory;
        else if (std::chrono::steady_clock::now() > deadline)
            reason = BoundedRunEnd::TooLong;
        if (reason != BoundedRunEnd::Finished) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return {reason, -1};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace testing_support
