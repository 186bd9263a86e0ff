// Launching items: executables start directly, other files go to xdg-open
// (a stand-in on PATH here) with their path as the bytes on disk.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "TemporaryHome.h"
#include "shell/ItemLauncher.h"

using quorvane::ItemLauncher;

namespace {

// Returns an empty string when the file does not exist, which the background test relies on while
// polling.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes a shell script with the given body and makes it executable.
void WriteScript(const std::string& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body;
    ::chmod(path.c_str(), 0755);
}

class ItemLauncherTest : public ::testing::Test {
protected:
    // The test bin folder goes first on PATH, so its xdg-open is found before any other. That
    // script writes its first argument, with no newline, to the file "opened". TearDown puts the
    // old PATH back.
    void SetUp() override {
        folder = testing_support::CurrentTestRoot() + "/items";
        std::filesystem::create_directories(folder + "/bin");
        // The stand-in default-application opener records what it was given.
        WriteScript(folder + "/bin/xdg-open", "printf '%s' \"$1\" > \"" + folder + "/opened\"\n");
        const char* path = ::getenv("PATH");
        oldPath = path ? path : "";
        ::setenv("PATH", (folder + "/bin:" + oldPath).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", oldPath.c_str(), 1); }

    std::string folder, oldPath;
};

}  // namespace

TEST_F(ItemLauncherTest, AnExecutableRunsItselfWithoutAShell) {
    WriteScript(folder + "/tool", "echo ran > \"" + folder + "/ran\"\n");
    EXPECT_TRUE(ItemLauncher::Launch(folder + "/tool"));
    EXPECT_EQ(ReadAll(folder + "/ran"), "ran\n");
    // No "opened" file shows that the opener was never called for an executable.
    EXPECT_FALSE(std::filesystem::exists(folder + "/opened"));
}

TEST_F(ItemLauncherTest, OtherFilesGoToTheirApplicationByteExact) {
    // The leading '-', the 0xff byte, the ';' and the $(x) would all be changed or misread by
    // option parsing or shell expansion. The recorded argument must equal the path exactly.
    std::string name = folder + "/-odd \xff name;$(x).txt";
    std::ofstream(name) << "text";
    EXPECT_TRUE(ItemLauncher::Launch(name));
    EXPECT_EQ(ReadAll(folder + "/opened"), name);

    // An executable bit on a file no program can run: it is opened instead.
    std::string noProgram = folder + "/notes";
    std::ofstream(noProgram) << "just text\n";
    ::chmod(noProgram.c_str(), 0755);
    EXPECT_TRUE(ItemLauncher::Launch(noProgram));
    EXPECT_EQ(ReadAll(folder + "/opened"), noProgram);
}

TEST_F(ItemLauncherTest, InTheBackgroundReturnsAtOnce) {
    std::ofstream(folder + "/doc.txt") << "x";
    ItemLauncher::LaunchInBackground(folder + "/doc.txt");
    // LaunchInBackground returns before the opener has run, so this polls for up to 200 × 10 ms =
    // 2 s.
    for (int i = 0; i < 200 && ReadAll(folder + "/opened").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadAll(folder + "/opened"), folder + "/doc.txt");
}

TEST_F(ItemLauncherTest, FailureWhenNothingCanOpenIt) {
    ::setenv("PATH", (folder + "/empty").c_str(), 1);
    std::ofstream(folder + "/doc.txt") << "x";
    EXPECT_FALSE(ItemLauncher::Launch(folder + "/doc.txt"));
}
