/*
 * Checks how the trash shell folder lists trashed items: SetUp fills the home trash with an entry
 * whose names are not UTF-8, an entry whose info file holds binary junk, an item with no info
 * file, a trashed folder and a hidden file. ItemsByName binds "trash:", enumerates with given
 * flags and keys the results by their name in files/. The tests compare those items against the
 * info files and the real file attributes, map item locations back to trash entries, and join
 * several trash directories, one of them unreadable.
 */
#include "shell/TrashFolderProvider.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "TestFiles.h"
#include "TemporaryHome.h"

namespace quorvane {
namespace {

using testing_support::WriteFileBytes;

namespace fs = std::filesystem;

// Items are keyed by their name in files/, not by display name, so a later item with the same name
// replaces an earlier one; result, when given, receives the enumeration outcome.
std::map<std::string, ShellItem> ItemsByName(TrashFolderProvider& provider, std::uint32_t flags,
                                             EnumerateResult* result = nullptr) {
    std::map<std::string, ShellItem> items;
    std::optional<ShellFolder> folder = provider.Bind("trash:");
    // The callback copies each item into the map.
    EnumerateResult got = provider.Enumerate(*folder, flags, [&](ShellItem&& item) { items[item.name] = item; });
    if (result) *result = got;
    return items;
}

class TrashFolderProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = TrashDirectory::Home();
        // Non-UTF-8 names: the file in files/ and the original path (é in Latin-1).
        WriteFileBytes(home_.FilesFolder() + "/caf\xe9.txt", "12345");
        WriteFileBytes(home_.InfoFolder() + "/caf\xe9.txt.trashinfo",
                  "[Trash Info]\nPath=/home/u/caf%E9%20menu.txt\nDeletionDate=2024-01-02T03:04:05\n");
        WriteFileBytes(home_.FilesFolder() + "/garbage", "");
        // The explicit length keeps the leading NUL byte, which the C-string constructor would
        // stop at, so the info file starts with binary bytes and holds no usable Path.
        WriteFileBytes(home_.InfoFolder() + "/garbage.trashinfo", std::string("\0\xff\x01[Trash Info]\nPath", 18));
        WriteFileBytes(home_.FilesFolder() + "/no-info", "abc");
        // Only the folder itself is expected in the listing; the file inside it does not count as
        // a trash item.
        fs::create_directories(home_.FilesFolder() + "/folder.2");
        WriteFileBytes(home_.FilesFolder() + "/folder.2/inside", "ignored");
        WriteFileBytes(home_.InfoFolder() + "/folder.2.trashinfo", "[Trash Info]\nPath=/old/place/folder/\n");
        WriteFileBytes(home_.FilesFolder() + "/.hidden", "h");
    }
    // Built with empty root and top directory; SetUp replaces it with the home trash before any
    // test body runs.
    TrashDirectory home_{"", ""};
    // The provider takes a callable that yields the trash directories to list; this one yields
    // only the home trash.
    TrashFolderProvider provider_{[] { return std::vector<TrashDirectory>{TrashDirectory::Home()}; }};
};

TEST_F(TrashFolderProviderTest, TheFolderIsAShellExtensionFolder) {
    std::optional<ShellFolder> folder = provider_.Bind("trash:");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->displayName, "Trash");
    EXPECT_EQ(folder->path, "trash:");
    EXPECT_EQ(folder->Kind(), FolderKind::ShellExtensionFolder);
    EXPECT_TRUE(provider_.Handles("trash:"));
    EXPECT_FALSE(provider_.Handles("/home"));
    // Only the trash root binds: the location of a trashed folder does not give a browsable
    // folder.
    EXPECT_FALSE(provider_.Bind(TrashFolderProvider::LocationOf(home_.EntryNamed("folder.2"))));
}

TEST_F(TrashFolderProviderTest, ListsEveryItemWithItsOriginalNameSizeAndTimes) {
    // utimensat takes the access time first and the modification time second, so the two values
    // can be told apart in the item's times.
    struct timespec times[2] = {{1700000000, 0}, {1600000000, 0}};  // accessed, modified
    ASSERT_EQ(::utimensat(AT_FDCWD, (home_.FilesFolder() + "/caf\xe9.txt").c_str(), times, AT_SYMLINK_NOFOLLOW), 0);

    EnumerateResult result;
    std::map<std::string, ShellItem> items = ItemsByName(provider_, enumflags::Pane, &result);
    EXPECT_EQ(result, EnumerateResult::Complete);
    // Four items: the hidden file is left out without IncludeHidden, and the file inside folder.2
    // is not listed.
    ASSERT_EQ(items.size(), 4u);

    const ShellItem& cafe = items.at("caf\xe9.txt");
    // The display name is the last component of the percent-decoded Path, kept as raw bytes.
    EXPECT_EQ(cafe.displayName, "caf\xe9 menu.txt");
    EXPECT_EQ(cafe.size, 5u);
    EXPECT_EQ(cafe.times[int(DateKind::Modified)], FileTimeFromUnix(1600000000, 0));
    EXPECT_EQ(cafe.times[int(DateKind::Accessed)], FileTimeFromUnix(1700000000, 0));
    // A location is "trash:" followed by the absolute path of the item in files/.
    EXPECT_EQ(cafe.location, "trash:" + home_.FilesFolder() + "/caf\xe9.txt");
    EXPECT_FALSE(cafe.attributes & attr::Folder);
    EXPECT_TRUE(cafe.attributes & attr::CanDelete);

    // With no readable Path, or no info file at all, the display name falls back to the name in
    // files/.
    EXPECT_EQ(items.at("garbage").displayName, "garbage");
    EXPECT_EQ(items.at("no-info").displayName, "no-info");
    EXPECT_EQ(items.at("no-info").size, 3u);

    const ShellItem& folder = items.at("folder.2");
    // The trailing slash of the folder's Path is dropped before its last component is taken.
    EXPECT_EQ(folder.displayName, "folder");
    EXPECT_TRUE(folder.attributes & attr::Folder);
    EXPECT_EQ(folder.size, 0u);
    EXPECT_NE(folder.times[int(DateKind::Modified)], 0u);
}

TEST_F(TrashFolderProviderTest, FlagsChooseFoldersFilesAndHiddenItems) {
    // folder.2 is the only folder; the three non-folders are the two text items and garbage, with
    // the hidden file left out.
    EXPECT_EQ(ItemsByName(provider_, enumflags::Folders).size(), 1u);
    EXPECT_EQ(ItemsByName(provider_, enumflags::NonFolders).size(), 3u);
    EXPECT_EQ(ItemsByName(provider_, enumflags::Pane | enumflags::IncludeHidden).count(".hidden"), 1u);
}

TEST_F(TrashFolderProviderTest, LocationsLeadBackToTheirEntries) {
    std::map<std::string, ShellItem> items = ItemsByName(provider_, enumflags::Pane);
    for (const auto& [name, item] : items) {
        // FilePathOf strips the "trash:" prefix, and EntryAt must find the same entry from that
        // path in files/.
        std::optional<std::string> filePath = TrashFolderProvider::FilePathOf(item.location);
        ASSERT_TRUE(filePath) << name;
        std::optional<TrashEntry> entry = TrashDirectory::EntryAt(*filePath);
        ASSERT_TRUE(entry) << name;
        EXPECT_EQ(entry->name, name);
    }
    // The bare root and a plain file path both give no file path.
    EXPECT_FALSE(TrashFolderProvider::FilePathOf("trash:"));
    EXPECT_FALSE(TrashFolderProvider::FilePathOf("/home/u/file"));
}

TEST_F(TrashFolderProviderTest, AllTrashesTogetherAndUnreadableOnesReported) {
    fs::path top = fs::path(testing_support::CurrentTestRoot()) / "drive";
    // A per-user trash on another top directory, whose info Path is relative to that top.
    TrashDirectory onDrive((top / (".Trash-" + std::to_string(::getuid()))).string(), top.string());
    WriteFileBytes(onDrive.FilesFolder() + "/from-drive", "x");
    WriteFileBytes(onDrive.InfoFolder() + "/from-drive.trashinfo", "[Trash Info]\nPath=docs/drive%20file\n");
    TrashDirectory unreadable((top / "not-a-folder").string(), top.string());
    // A regular file named files makes this trash unreadable.
    WriteFileBytes(unreadable.Root() + "/files", "a file where files/ should be");

    TrashFolderProvider provider([&] { return std::vector<TrashDirectory>{TrashDirectory::Home(), onDrive, unreadable}; });
    EnumerateResult result;
    std::map<std::string, ShellItem> items = ItemsByName(provider, enumflags::Pane, &result);
    EXPECT_EQ(result, EnumerateResult::SomeInaccessible);
    // Four home items plus the one from the drive; the unreadable trash adds none but turns the
    // result into SomeInaccessible.
    EXPECT_EQ(items.size(), 5u);
    // The relative Path is decoded too: %20 becomes a space in the display name.
    EXPECT_EQ(items.at("from-drive").displayName, "drive file");

    // The default source finds the home trash.
    TrashFolderProvider standard;
    EXPECT_EQ(ItemsByName(standard, enumflags::Pane).count("no-info"), 1u);
    // A folder that was not bound from the trash cannot be enumerated.
    EXPECT_EQ(standard.Enumerate(ShellFolder{"desktop:"}, enumflags::Pane, [](ShellItem&&) {}),
              EnumerateResult::Failed);
}

}  // namespace
}  // namespace quorvane
