// Start-up and shut-down through the application object, and quitting on
// termination signals.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <filesystem>

#include "TemporaryHome.h"
#include "TestFiles.h"
#include "app/QuitSignals.h"
#include "app/QuorvaneApplication.h"
#include "shell/IniSettingsStore.h"

using namespace quorvane;

namespace {

// A start folder holding one small file.
std::string MakeFolder(const std::string& name) {
    std::string folder = testing_support::CurrentTestRoot() + "/" + name;
    testing_support::WriteFileBytes(folder + "/f0", "x");
    return folder;
}

}  // namespace

// The two folders after the switch become the left and right start folders. After Finish the
// "Quorvane work" file holds all three sections, with the spaces in their names written as %20.
// The default profile "Quorvane " is not created.
TEST(QuorvaneApplication, ProfileFileHoldsGeneralAndBothPaneSectionsAfterExit) {
    std::string a = MakeFolder("a"), b = MakeFolder("b");
    {
        QuorvaneApplication application({"/s:work", a, b});
        application.Start();
        application.Finish();
    }
    std::string file = testing_support::ReadFileBytes(IniSettingsStore::FileForProfile("Quorvane work"));
    EXPECT_NE(file.find("[General%20Settings]"), std::string::npos);
    EXPECT_NE(file.find("[Left%20Pane%20Settings]"), std::string::npos);
    EXPECT_NE(file.find("[Right%20Pane%20Settings]"), std::string::npos);
    EXPECT_NE(file.find("szInitialFolder=" + a), std::string::npos);
    EXPECT_NE(file.find("szInitialFolder=" + b), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(IniSettingsStore::FileForProfile("Quorvane ")));
}

// Saving is switched off in the stored profile, so Finish keeps /kept and writes no nHistoryItems.
// msFreeSpaceUpdateInterval still shows up at 20000, because reading it writes the value back.
TEST(QuorvaneApplication, SavingOffLeavesPaneSectionsAlone) {
    std::string a = MakeFolder("a");
    {
        // The store is destroyed at the end of this block, before the application opens the same
        // profile.
        IniSettingsStore store("Quorvane ");
        store.WriteSettingInt("General Settings", "bSaveSettings", 0);
        store.WriteSettingString("Left Pane Settings", "szInitialFolder", "/kept");
    }
    {
        QuorvaneApplication application({a});
        application.Start();
        application.Finish();
    }
    IniSettingsStore store("Quorvane ");
    EXPECT_EQ(store.ReadSettingString("Left Pane Settings", "szInitialFolder", ""), "/kept");
    EXPECT_EQ(store.ReadSettingInt("General Settings", "nHistoryItems", -1), -1);
    EXPECT_EQ(store.ReadSettingInt("Left Pane Settings", "msFreeSpaceUpdateInterval", -1), 20000)
        << "written back when read, whatever the switch says";
}

// The callback runs only once the event loop turns, so the test waits up to 50 × 10 ms. Two
// signals may lead to one quit or two, hence at least one.
TEST(QuitSignals, TerminationClosesThroughTheEventLoop) {
    int quits = 0;
    QuitSignals quitSignals([&] { ++quits; });
    ::raise(SIGTERM);
    ::raise(SIGHUP);
    for (int i = 0; i < 50 && quits == 0; ++i) QTest::qWait(10);
    EXPECT_GE(quits, 1);
}

// The program itself: Qt's own options are Qt's, and the start folders are
// what Qt leaves of the command line, relative ones read from the directory
// the program was started in.
TEST(QuorvaneProgram, StartFoldersAreWhatQtLeavesRelativeToTheStartDirectory) {
    std::string started = MakeFolder("started");
    std::filesystem::create_directory(started + "/sub");
    // Qt takes out -platform and -style together with their values, which leaves "." and "sub" as
    // the start folders.
    std::vector<std::string> arguments{QUORVANE_PROGRAM, "-platform", "offscreen", "-style", "fusion", ".", "sub"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child starts in `started`, so the relative folders are read from there and not from the
    // test's own directory.
    posix_spawn_file_actions_addchdir_np(&actions, started.c_str());
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);

    // The profile file appears once the window has started; then a termination closes it normally.
    std::string profile = IniSettingsStore::FileForProfile("Quorvane ");
    // Up to 200 × 50 ms = 10 s for the profile file to appear, then half a second more before
    // SIGTERM is sent.
    for (int i = 0; i < 200 && !std::filesystem::exists(profile); ++i) QTest::qWait(50);
    QTest::qWait(500);
    ::kill(pid, SIGTERM);
    int status = 0;
    // Polls with WNOHANG for up to 10 s; a child still running after that is killed with SIGKILL
    // and reaped, so it does not outlive the test.
    for (int i = 0; i < 200 && ::waitpid(pid, &status, WNOHANG) == 0; ++i) QTest::qWait(50);
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        FAIL() << "the program did not end on SIGTERM";
    }
    IniSettingsStore store("Quorvane ");
    // "." resolves to the start directory itself and "sub" to its subfolder, both stored as full
    // paths.
    EXPECT_EQ(store.ReadSettingString("Left Pane Settings", "szInitialFolder", ""), started);
    EXPECT_EQ(store.ReadSettingString("Right Pane Settings", "szInitialFolder", ""), started + "/sub");
}
