// The command line: the profile switch and the start folders.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "shell/IniSettingsStore.h"

using namespace quorvane;

// Each case traces Parse. The first /s: or -s: switch, in either letter case and even after a
// folder, names the profile "Quorvane <name>". A later /s: switch or a bare /s counts as a folder,
// and only the first two folders are kept, left then right. Without a switch the profile is
// "Quorvane " with its trailing space.
TEST(CommandLine, ProfileSwitchAndStartFolders) {
    struct Case {
        std::vector<std::string> arguments;
        std::string profile;
        std::optional<std::string> left, right;
    } cases[] = {
        {{"/s:work", "/a", "/b"}, "Quorvane work", "/a", "/b"},
        {{"-S:x"}, "Quorvane x", std::nullopt, std::nullopt},
        {{"/s:one", "/s:y", "/c", "/d"}, "Quorvane one", "/s:y", "/c"},
        {{"/a", "/b", "/third"}, "Quorvane ", "/a", "/b"},
        {{"/a", "-s:late"}, "Quorvane late", "/a", std::nullopt},
        {{"/s"}, "Quorvane ", "/s", std::nullopt},
    };
    for (const Case& c : cases) {
        CommandLine line = CommandLine::Parse(c.arguments);
        EXPECT_EQ(line.ProfileName(), c.profile);
        EXPECT_EQ(line.leftFolder, c.left);
        EXPECT_EQ(line.rightFolder, c.right);
    }
}

TEST(CommandLine, ProfileNeverEscapesTheSettingsFolder) {
    // Each slash of the name becomes an underscore, so the profile stays a single file inside the
    // settings folder.
    std::string file = IniSettingsStore::FileForProfile(CommandLine::Parse({"/s:../../evil"}).ProfileName());
    EXPECT_NE(file.find("/Morvathel Plc/Quorvane .._.._evil.conf"), std::string::npos);
}
