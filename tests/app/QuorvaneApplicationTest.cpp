// Start-up and shut-down through the application object, and quitting on
// termination signals.
#include <gtest/gtest.h>
#include <signal.h>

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

TEST(QuorvaneApplication, SavingOffLeavesPaneSectionsAlone) {
    std::string a = MakeFolder("a");
    {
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

TEST(QuitSignals, TerminationClosesThroughTheEventLoop) {
    int quits = 0;
    QuitSignals quitSignals([&] { ++quits; });
    ::raise(SIGTERM);
    ::raise(SIGHUP);
    for (int i = 0; i < 50 && quits == 0; ++i) QTest::qWait(10);
    EXPECT_GE(quits, 1);
}
