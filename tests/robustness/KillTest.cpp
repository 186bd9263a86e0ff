// Kills that lose nothing: a child (kill_driver) does the work the program
// does, and is killed with SIGKILL at random moments of it (seeded:
// QUORVANE_KILL_SEED repeats a run); after each kill the data is checked by
// content. A move across file systems leaves every file whole in its source
// or its target (a partial target only beside an intact source); an editor
// save leaves the old or the new contents; a settings save leaves a file that
// reads back as all old or all new values.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ChildOutput.h"
#include "FileOperationTestSupport.h"
#include "PrintableBytes.h"
#include "TemporaryHome.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kKillsPerTest = 100;

unsigned KillSeed() {
    const char* given = std::getenv("QUORVANE_KILL_SEED");
    const unsigned seed = given ? unsigned(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    std::printf("[kill] seed %u (QUORVANE_KILL_SEED=%u repeats it)\n", seed, seed);
    ::testing::Test::RecordProperty("kill_seed", std::to_string(seed));
    return seed;
}

// Starts the driver, its output going nowhere.
pid_t StartDriver(const std::vector<std::string>& args) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        std::vector<char*> argv{const_cast<char*>(QUORVANE_KILL_DRIVER)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(QUORVANE_KILL_DRIVER, argv.data());
        ::_exit(127);
    }
    return child;
}

int WaitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Runs the driver to its end: how long it took.
Clock::duration TimeRun(const std::vector<std::string>& args) {
    const auto start = Clock::now();
    const int status = WaitFor(StartDriver(args));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the uninterrupted run failed";
    return Clock::now() - start;
}

// Starts the driver and kills it after delay: true when the kill came before its end.
bool RunAndKill(const std::vector<std::string>& args, Clock::duration delay) {
    const pid_t child = StartDriver(args);
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    const int status = WaitFor(child);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::string DriverOutput(std::vector<std::string> args) {
    args.insert(args.begin(), QUORVANE_KILL_DRIVER);
    return testing_support::ChildOutput(args);
}

// The random moments of one test: after the driver has started (loading its
// libraries is no work of ours) up to a little past the end of a run that took duration.
class KillMoments {
public:
    explicit KillMoments(Clock::duration duration) : random_(KillSeed()) {
        Clock::duration start = duration;
        for (int run = 0; run < 3; ++run) start = std::min(start, TimeRun({"ready"}));
        first_ = Micros(start) * 9 / 10;
        last_ = std::max(first_ + 1, Micros(duration) * 21 / 20);
    }
    Clock::duration Next() {
        return std::chrono::microseconds(std::uniform_int_distribution<long long>(first_, last_)(random_));
    }

private:
    static long long Micros(Clock::duration duration) {
        return std::chrono::duration_cast<std::chrono::microseconds>(duration).count();
    }
    std::mt19937 random_;
    long long first_ = 0, last_ = 0;
};

std::string Pattern(std::mt19937& random, std::size_t size) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// A few hundred files of mixed sizes in a few folders, by path relative to the tree.
std::map<std::string, std::string> TreeContents() {
    std::mt19937 random(20261213);
    std::map<std::string, std::string> files;
    const std::vector<std::string> folders = {"", "a", "a/b", "a/b/c", "d e", "new\nline", "f", "f/g"};
    for (int index = 0; index < 260; ++index) {
        const std::string& folder = folders[std::size_t(index) % folders.size()];
        const int kind = index % 20;
        const std::size_t size = kind == 0   ? 256 * 1024 + random() % (768 * 1024)  // 5%: up to 1 MB
                                 : kind < 6  ? 4096 + random() % 60000               // 25%: 4 to 64 KB
                                             : random() % 4096;                      // the rest small
        files[(folder.empty() ? "" : folder + "/") + "file " + std::to_string(index)] = Pattern(random, size);
    }
    return files;
}

void WriteTree(const std::string& root, const std::map<std::string, std::string>& files) {
    for (const auto& [path, bytes] : files) {
        fs::create_directories(fs::path(root + "/" + path).parent_path());
        WriteBytes(root + "/" + path, bytes);
    }
}

bool HoldsExactly(const std::string& path, const std::string& bytes) {
    return fs::is_regular_file(fs::symlink_status(path)) && ReadBytes(path) == bytes;
}

TEST(KillTest, AMoveToAnotherFileSystemKeepsEveryFileWholeSomewhere) {
    const std::string other = OtherFileSystemFolder();
    if (other.empty()) GTEST_SKIP() << "no other file system at /dev/shm";
    const std::string source = testing_support::CurrentTestRoot() + "/tree";
    const std::string target = other + "/moved";
    const std::map<std::string, std::string> files = TreeContents();
    const std::vector<std::string> args = {"move", source, target};
    auto reset = [&] {
        RemoveTree(source);
        RemoveTree(target);
        WriteTree(source, files);
        MakeFolder(target);
    };
    reset();
    KillMoments moments(TimeRun(args));
    int landed = 0, midway = 0;
    std::uint64_t bytesLost = 0;
    for (int kill = 0; kill < kKillsPerTest; ++kill) {
        reset();
        const Clock::duration moment = moments.Next();
        landed += RunAndKill(args, moment);
        std::size_t moved = 0;
        for (const auto& [path, bytes] : files) {
            const bool inSource = HoldsExactly(source + "/" + path, bytes);
            const bool inTarget = HoldsExactly(target + "/" + path, bytes);
            moved += !inSource;
            if (!inSource && fs::exists(fs::symlink_status(source + "/" + path)))
                ADD_FAILURE() << "kill " << kill << ": the source of " << testing_support::PrintableBytes(path)
                              << " was changed";
            if (!inSource && !inTarget) {
                bytesLost += bytes.size();
                ADD_FAILURE() << "kill " << kill << " after "
                              << std::chrono::duration_cast<std::chrono::microseconds>(moment).count()
                              << " us: " << testing_support::PrintableBytes(path) << " lost";
            }
        }
        midway += moved > 0 && moved < files.size();
    }
    RemoveTree(other);
    std::printf("[kill] move of %zu files: %d kills, %d before its end, %d with part of the files moved, %llu bytes lost\n",
                files.size(), kKillsPerTest, landed, midway, static_cast<unsigned long long>(bytesLost));
    EXPECT_GT(midway, 0) << "no kill came while the files were on their way";
}

TEST(KillTest, AnEditorSaveLeavesTheOldOrTheNewContents) {
    const std::string folder = testing_support::CurrentTestRoot() + "/docs";
    const std::string path = folder + "/document.txt";
    const std::string contentsFile = testing_support::CurrentTestRoot() + "/new contents";
    std::mt19937 patterns(7);
    const std::string oldBytes = Pattern(patterns, 3 << 20);
    const std::string newBytes = Pattern(patterns, 2 << 20);
    MakeFolder(folder);
    WriteBytes(contentsFile, newBytes);
    const std::vector<std::string> args = {"save", path, contentsFile};
    WriteBytes(path, oldBytes);
    KillMoments moments(TimeRun(args));
    ASSERT_TRUE(HoldsExactly(path, newBytes));
    int landed = 0, leftovers = 0;
    std::uint64_t bytesLost = 0;
    for (int kill = 0; kill < kKillsPerTest; ++kill) {
        WriteBytes(path, oldBytes);
        landed += RunAndKill(args, moments.Next());
        if (!HoldsExactly(path, oldBytes) && !HoldsExactly(path, newBytes)) {
            bytesLost += oldBytes.size();
            ADD_FAILURE() << "kill " << kill << ": the document holds neither version ("
                          << (fs::exists(path) ? fs::file_size(path) : 0) << " bytes)";
        }
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path() != path) {
                ++leftovers;
                fs::remove(entry.path());
            }
    }
    std::printf("[kill] editor save: %d kills, %d before its end, %llu bytes lost, %d temporary files left\n",
                kKillsPerTest, landed, static_cast<unsigned long long>(bytesLost), leftovers);
    // The new contents have no name until written whole: only a kill between naming them and
    // the rename (a few microseconds) can leave one behind.
    EXPECT_LE(leftovers, 2);
}

TEST(KillTest, ASettingsSaveLeavesAFileOfTheOldOrTheNewValues) {
    const std::string count = "400";
    const std::string profile = "Kill Test";
    KillMoments moments(TimeRun({"settings", profile, count, "first"}));
    int landed = 0, mixed = 0;
    for (int kill = 0; kill < kKillsPerTest; ++kill) {
        const std::string oldValue = "old " + std::to_string(kill) + std::string(40, 'o');
        const std::string newValue = "new " + std::to_string(kill) + std::string(40, 'n');
        TimeRun({"settings", profile, count, oldValue});
        landed += RunAndKill({"settings", profile, count, newValue}, moments.Next());
        const std::string found = DriverOutput({"check-settings", profile, count});
        if (found != oldValue && found != newValue) {
            ++mixed;
            ADD_FAILURE() << "kill " << kill << ": the settings read back as " << found;
        }
    }
    std::printf("[kill] settings save: %d kills, %d before its end, %d files neither old nor new\n", kKillsPerTest,
                landed, mixed);
}

}  // namespace
}  // namespace quorvane
