/*
 * Checks the trash reader in four parts: parsing .trashinfo text and deletion dates, listing a
 * trash folder, choosing per-user trashes on a top directory, and mapping a file in a files folder
 * back to its entry. ParseInfo, ParseDeletionDate and PercentDecode are pure functions. Home,
 * ReadEntries, OnTopDirectory and EntryAt read folders that the tests build under the current test
 * root. Info files sit in the info folder under the file's name plus .trashinfo. A relative Path
 * value resolves against the trash's top directory.
 */
#include "shell/TrashDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestFiles.h"
#include "TemporaryHome.h"

namespace quorvane {
namespace {

using testing_support::WriteFileBytes;

namespace fs = std::filesystem;

// The current user's ID as text, as it appears in .Trash/<uid> and .Trash-<uid> names.
std::string Uid() { return std::to_string(::getuid()); }

TEST(TrashInfo, ReadsPathAndDateAndSurvivesGarbage) {
    struct Case {
        const char* text;
        std::optional<std::string> path;
        const char* date;
    };
    // Only the first Path inside a [Trash Info] group counts. Spaces around = and CRLF endings are
    // accepted, and relative paths are joined to /top. A Path outside the group is rejected, as is
    // one that decodes to .. components, holds a NUL or is empty. A stray percent is kept
    // literally, and the date is kept as written even when it cannot be parsed.
    const Case cases[] = {
        {"[Trash Info]\nPath=/home/u/a%20b.txt\nDeletionDate=2024-03-05T14:30:00\n", "/home/u/a b.txt",
         "2024-03-05T14:30:00"},
        {"[Trash Info]\r\nPath = /x/caf%E9\r\nDeletionDate=2024-03-05T14:30:00\r\n", "/x/caf\xe9", "2024-03-05T14:30:00"},
        {"# made by hand\n\n[Trash Info]\nPath=docs/n%2Fote\n", "/top/docs/n/ote", ""},
        {"[Other]\nPath=/not/this\n[Trash Info]\nPath=/but/this\nPath=/not/the/second\n", "/but/this", ""},
        {"Path=/no/group\n", std::nullopt, ""},
        {"[Trash Info]\nPath=../escape\n", std::nullopt, ""},
        {"[Trash Info]\nPath=/a/%2E%2E/etc/passwd\n", std::nullopt, ""},
        {"[Trash Info]\nPath=/a%00b\n", std::nullopt, ""},
        {"[Trash Info]\nPath=\n", std::nullopt, ""},
        {"[Trash Info]\nPath=/50%\nDeletionDate=yesterday\n", "/50%", "yesterday"},
        {"\x01\x02\xff\xfe[Trash Info\n=\n==\nPath\n", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        TrashInfo info = TrashDirectory::ParseInfo(c.text, "/top");
        EXPECT_EQ(info.originalPath, c.path) << c.text;
        EXPECT_EQ(info.deletionDate, c.date) << c.text;
    }
    // With an empty top directory a relative Path cannot be resolved, so no original path is
    // given.
    EXPECT_FALSE(TrashDirectory::ParseInfo("[Trash Info]\nPath=relative\n", "").originalPath);
}

TEST(TrashInfo, DeletionDateIsLocalTime) {
    std::string oldZone = std::getenv("TZ") ? std::getenv("TZ") : "";
    // TZ is changed and tzset called so the new zone takes effect, and the previous value is
    // restored at the end of the test.
    setenv("TZ", "UTC", 1);
    tzset();
    // 1709649000 is 2024-03-05T14:30:00 in UTC. In a zone two hours ahead, the same wall time
    // falls 7200 seconds earlier.
    EXPECT_EQ(TrashDirectory::ParseDeletionDate("2024-03-05T14:30:00"), FileTimeFromUnix(1709649000, 0));
    setenv("TZ", "UTC-2", 1);  // two hours east of UTC
    tzset();
    EXPECT_EQ(TrashDirectory::ParseDeletionDate("2024-03-05T14:30:00"), FileTimeFromUnix(1709649000 - 7200, 0));
    // Anything but an exact YYYY-MM-DDTHH:MM:SS with an in-range month and hour gives 0.
    for (const char* bad : {"", "2024-03-05", "2024-13-05T14:30:00", "2024-03-05 14:30:00", "2024-03-05T14:3a:00",
                            "24-03-05T14:30:00", "2024-03-05T25:30:00"})
        EXPECT_EQ(TrashDirectory::ParseDeletionDate(bad), 0u) << bad;
    if (oldZone.empty()) unsetenv("TZ");
    else setenv("TZ", oldZone.c_str(), 1);
    tzset();
}

TEST(TrashInfo, PercentDecodingKeepsStrayPercents) {
    // %2f decodes to a slash, and multibyte escapes pass through as raw bytes. A percent without
    // two hex digits after it stays as is.
    EXPECT_EQ(TrashDirectory::PercentDecode("a%20b%2fc%C3%A9"), "a b/c\xc3\xa9");
    EXPECT_EQ(TrashDirectory::PercentDecode("100%"), "100%");
    EXPECT_EQ(TrashDirectory::PercentDecode("%zz%4"), "%zz%4");
}

TEST(TrashDirectoryHome, ListsFilesWithTheirInfoOrWithout) {
    TrashDirectory home = TrashDirectory::Home();
    EXPECT_EQ(home.Root(), testing_support::CurrentTestRoot() + "/data/Trash");
    std::vector<TrashEntry> entries;
    EXPECT_TRUE(home.ReadEntries(entries));  // no trash yet: empty, not a failure
    EXPECT_TRUE(entries.empty());

    WriteFileBytes(home.FilesFolder() + "/kept", "x");
    WriteFileBytes(home.InfoFolder() + "/kept.trashinfo", "[Trash Info]\nPath=/home/u/kept\nDeletionDate=2024-01-02T03:04:05\n");
    WriteFileBytes(home.FilesFolder() + "/lost-info", "x");
    fs::create_directories(home.InfoFolder() + "/odd.trashinfo");  // a folder where the info should be
    WriteFileBytes(home.FilesFolder() + "/odd", "x");
    ASSERT_TRUE(home.ReadEntries(entries));
    // All three files are listed even without usable info: lost-info has no info file, and odd has
    // a folder in its place.
    ASSERT_EQ(entries.size(), 3u);
    for (const TrashEntry& entry : entries) {
        EXPECT_EQ(entry.filePath, home.FilesFolder() + "/" + entry.name);
        EXPECT_EQ(entry.infoPath, home.InfoFolder() + "/" + entry.name + ".trashinfo");
        if (entry.name == "kept") {
            EXPECT_EQ(entry.originalPath, "/home/u/kept");
            EXPECT_EQ(entry.deletionDate, "2024-01-02T03:04:05");
            // A parsed deletion date also gives a nonzero deletionTime, while entries without info
            // keep 0.
            EXPECT_NE(entry.deletionTime, 0u);
        } else {
            EXPECT_FALSE(entry.originalPath) << entry.name;
            EXPECT_EQ(entry.deletionTime, 0u);
        }
    }
}

TEST(TrashDirectoryTop, UsesOnlyTrashesThatPassTheChecks) {
    fs::path top = fs::path(testing_support::CurrentTestRoot()) / "drive";
    fs::create_directories(top / ".Trash" / Uid());
    ::chmod((top / ".Trash").c_str(), 0777);  // not sticky: unsafe, not used
    // The uid folder exists, but because .Trash lacks the sticky bit no trash is returned.
    EXPECT_TRUE(TrashDirectory::OnTopDirectory(top, ::getuid()).empty());

    ::chmod((top / ".Trash").c_str(), 01777);
    fs::path elsewhere = fs::path(testing_support::CurrentTestRoot()) / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directory_symlink(elsewhere, top / (".Trash-" + Uid()));  // a link: not used
    // Only .Trash/<uid> qualifies, and the symbolic link named .Trash-<uid> is skipped.
    std::vector<TrashDirectory> found = TrashDirectory::OnTopDirectory(top, ::getuid());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Root(), (top / ".Trash" / Uid()).string());
    EXPECT_EQ(found[0].TopDirectory(), top.string());

    fs::remove(top / (".Trash-" + Uid()));
    // A real .Trash-<uid> folder is accepted and listed after .Trash/<uid>.
    fs::create_directories(top / (".Trash-" + Uid()));
    found = TrashDirectory::OnTopDirectory(top, ::getuid());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1].Root(), (top / (".Trash-" + Uid())).string());
}

TEST(TrashDirectoryTop, RelativePathsStartAtTheTopDirectory) {
    fs::path top = fs::path(testing_support::CurrentTestRoot()) / "drive";
    TrashDirectory trash((top / (".Trash-" + Uid())).string(), top.string());
    fs::create_directories(trash.Root());
    WriteFileBytes(trash.FilesFolder() + "/report.txt", "x");
    WriteFileBytes(trash.InfoFolder() + "/report.txt.trashinfo", "[Trash Info]\nPath=work/report.txt\n");
    // work/report.txt is relative, so it is joined to the top directory, not to the trash root.
    EXPECT_EQ(trash.EntryNamed("report.txt").originalPath, (top / "work/report.txt").string());
}

TEST(TrashDirectoryEntryAt, FindsEntriesOfRealTrashesOnly) {
    TrashDirectory home = TrashDirectory::Home();
    WriteFileBytes(home.FilesFolder() + "/a", "x");
    WriteFileBytes(home.InfoFolder() + "/a.trashinfo", "[Trash Info]\nPath=/old/a\n");
    // EntryAt finds the trash from the file's place in its files folder and reads the matching
    // info file.
    std::optional<TrashEntry> entry = TrashDirectory::EntryAt(home.FilesFolder() + "/a");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->originalPath, "/old/a");

    fs::path top = fs::path(testing_support::CurrentTestRoot()) / "drive";
    TrashDirectory personal((top / (".Trash-" + Uid())).string(), top.string());
    WriteFileBytes(personal.FilesFolder() + "/b", "x");
    WriteFileBytes(personal.InfoFolder() + "/b.trashinfo", "[Trash Info]\nPath=sub/b\n");
    // For a .Trash-<uid> on a top directory, the relative Path resolves against that top
    // directory, which EntryAt works out from the trash's location.
    entry = TrashDirectory::EntryAt(personal.FilesFolder() + "/b");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->originalPath, (top / "sub/b").string());

    // Something that merely looks like a trash is none.
    fs::path fake = fs::path(testing_support::CurrentTestRoot()) / "not-a-trash";
    WriteFileBytes(fake / "files" / "c", "x");
    // A files folder outside a recognised trash gives nothing, as do a path that climbs out
    // through .. and a path inside the info folder.
    EXPECT_FALSE(TrashDirectory::EntryAt((fake / "files" / "c").string()));
    EXPECT_FALSE(TrashDirectory::EntryAt(home.FilesFolder() + "/.."));
    EXPECT_FALSE(TrashDirectory::EntryAt(home.InfoFolder() + "/a.trashinfo"));
}

}  // namespace
}  // namespace quorvane
