/*
 * Tests the desktop folder provider and the lookup of the user's special folders. Binding
 * "desktop:" resolves to the desktop directory. Enumerating it lists four virtual folders first,
 * then the directory's own entries, filtered by the enumeration flags. The desktop directory comes
 * from XDG_DESKTOP_DIR in the environment, then from user-dirs.dirs in the test config folder. It
 * falls back to home_ when nothing is configured or the configured folder does not exist.
 */
#include "shell/DesktopFolderProvider.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "TemporaryHome.h"
#include "shell/UserDirectories.h"

namespace quorvane {
namespace {

using testing_support::WriteFileBytes;

namespace fs = std::filesystem;

class DesktopFolderProviderTest : public ::testing::Test {
protected:
    void SetUp() override { home_ = testing_support::CurrentTestRoot() + "/home"; }
    std::vector<ShellItem> List(std::uint32_t flags, EnumerateResult* result = nullptr) {
        // Each call binds afresh and enumerates with a callback that collects every item; result,
        // when given, receives the enumeration's outcome.
        std::optional<ShellFolder> folder = provider_.Bind("desktop:");
        std::vector<ShellItem> items;
        EnumerateResult got = provider_.Enumerate(*folder, flags, [&](ShellItem&& item) { items.push_back(item); });
        if (result) *result = got;
        return items;
    }
    static std::vector<std::string> Names(const std::vector<ShellItem>& items) {
        std::vector<std::string> names;
        for (const ShellItem& item : items) names.push_back(item.name);
        return names;
    }
    std::string home_;
    DesktopFolderProvider provider_;
};

TEST_F(DesktopFolderProviderTest, VirtualFoldersFirstThenTheDesktopEntriesByName) {
    fs::path desktop = fs::path(home_) / "Desktop";
    WriteFileBytes(testing_support::CurrentTestRoot() + "/config/user-dirs.dirs",
              "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
    WriteFileBytes(desktop / "b-note.txt", "hello");
    fs::create_directories(desktop / "a-folder");
    WriteFileBytes(desktop / ".hidden", "");
    // A name with non-ASCII bytes must still be listed, and it comes after the ASCII names.
    WriteFileBytes(desktop / "\xff-latin", "");

    std::optional<ShellFolder> folder = provider_.Bind("desktop:");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->path, desktop.string());
    EXPECT_EQ(folder->displayName, "Desktop");
    EXPECT_EQ(folder->Kind(), FolderKind::SpecialFolder);

    EnumerateResult result;
    std::vector<ShellItem> items = List(enumflags::Pane, &result);
    EXPECT_EQ(result, EnumerateResult::Complete);
    // The dot file is left out without IncludeHidden. The real entries follow the virtual ones,
    // with the folder and the files in one name order.
    EXPECT_EQ(Names(items), (std::vector<std::string>{"Home", "Computer", "Trash", "Network", "a-folder", "b-note.txt",
                                                      "\xff-latin"}));
    EXPECT_EQ(items[0].location, home_);
    EXPECT_EQ(items[1].location, "computer:");
    EXPECT_EQ(items[2].location, "trash:");
    EXPECT_EQ(items[3].location, "network:");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(items[i].attributes & attr::Folder) << items[i].name;

    const ShellItem& folderEntry = items[4];
    EXPECT_EQ(folderEntry.location, (desktop / "a-folder").string());
    EXPECT_TRUE(folderEntry.attributes & attr::Folder);
    EXPECT_TRUE(folderEntry.attributes & attr::Browsable);
    const ShellItem& fileEntry = items[5];
    EXPECT_EQ(fileEntry.location, (desktop / "b-note.txt").string());
    EXPECT_FALSE(fileEntry.attributes & attr::Folder);
    EXPECT_TRUE(fileEntry.attributes & attr::CanCopy);
    // The pane listing fills neither sizes nor times, for virtual and real items alike.
    for (const ShellItem& item : items) {
        EXPECT_EQ(item.size, 0u) << item.name;
        EXPECT_EQ(item.times, ItemTimes{}) << item.name;
    }

    // NonFolders drops the four virtual folders and a-folder.
    EXPECT_EQ(Names(List(enumflags::NonFolders)), (std::vector<std::string>{"b-note.txt", "\xff-latin"}));
    // IncludeHidden adds exactly the one dot file.
    EXPECT_EQ(List(enumflags::Pane | enumflags::IncludeHidden).size(), items.size() + 1);
}

TEST_F(DesktopFolderProviderTest, TheDesktopDirectoryComesFromEnvironmentThenUserDirsThenHome) {
    // Nothing configured: the home folder is the desktop.
    EXPECT_EQ(UserDirectories::Desktop(), home_);
    WriteFileBytes(fs::path(home_) / "in-home", "");
    EXPECT_EQ(Names(List(enumflags::NonFolders)), std::vector<std::string>{"in-home"});

    // Configured but missing: still home.
    const std::string userDirs = testing_support::CurrentTestRoot() + "/config/user-dirs.dirs";
    // Inside the quoted value, \" stands for a quote and $HOME expands. Lookup therefore returns
    // home_/Sch"reib tisch whether or not that folder exists.
    WriteFileBytes(userDirs, "XDG_DESKTOP_DIR=\"$HOME/Sch\\\"reib tisch\"\n");
    EXPECT_EQ(UserDirectories::Lookup("DESKTOP"), home_ + "/Sch\"reib tisch");
    // Desktop() only takes a configured folder that exists; once it is created on the next line,
    // it is taken.
    EXPECT_EQ(UserDirectories::Desktop(), home_);
    fs::create_directories(home_ + "/Sch\"reib tisch");
    EXPECT_EQ(UserDirectories::Desktop(), home_ + "/Sch\"reib tisch");

    // The environment wins over the file.
    fs::path fromEnvironment = fs::path(testing_support::CurrentTestRoot()) / "env-desktop";
    fs::create_directories(fromEnvironment);
    // The variable is set for the whole process, so it is unset straight after, leaving later
    // checks to the file.
    setenv("XDG_DESKTOP_DIR", fromEnvironment.c_str(), 1);
    EXPECT_EQ(UserDirectories::Desktop(), fromEnvironment.string());
    unsetenv("XDG_DESKTOP_DIR");

    // Relative paths are not folders of the user dirs.
    WriteFileBytes(userDirs, "XDG_DESKTOP_DIR=\"Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/\"\n");
    // A relative value is refused by Lookup, while for documents "$HOME/" resolves to home_ with
    // no trailing slash.
    EXPECT_FALSE(UserDirectories::Lookup("DESKTOP"));
    EXPECT_EQ(UserDirectories::Documents(), home_);
}

}  // namespace
}  // namespace quorvane
