/*
 * Runs trash jobs end to end through RunJob with a scripted listener: items are moved into a trash
 * and back, purged, and given unique names, and each step is checked on the files and info records
 * left on disk. A few tests also change the process environment, such as the time zone or the data
 * home, or simulate file systems that refuse no-replace renames. ZoneForTest and DeletionDateIn
 * support checking that deletion dates are written in local time. One test runs only when a second
 * file system can be found.
 */
#include "shell/TrashOperations.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "FileOperationTestSupport.h"
#include "RenameFaults.h"
#include "TemporaryHome.h"
#include "shell/ItemRenamer.h"
#include "shell/TrashDirectory.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;
using testing_support::CurrentTestRoot;

// Builds a request of the given kind over the given sources, leaving every other field at its
// default.
FileOperationRequest Request(FileOperationKind kind, std::vector<std::string> sources) {
    FileOperationRequest request;
    request.kind = kind;
    request.sources = std::move(sources);
    return request;
}

// Any error reported by ReadEntries is ignored, so an unreadable trash just yields fewer entries.
std::vector<TrashEntry> EntriesOf(const TrashDirectory& trash) {
    std::vector<TrashEntry> entries;
    trash.ReadEntries(entries);
    return entries;
}

class TrashOperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test works under its own test root, in a work folder that already has an empty sub
        // folder.
        folder_ = CurrentTestRoot() + "/work";
        MakeFolder(folder_ + "/sub");
    }
    std::string folder_;
    // Scripted answers are handed out to the job's questions, and the errors and overwrite
    // questions it reports are recorded for checks.
    ScriptedListener listener_;
};

TEST_F(TrashOperationsTest, RoundTripThroughTheHomeTrashWithNamesThatAreNotUtf8) {
    // The name holds a byte that is not valid UTF-8, a space and a percent sign, so all three need
    // percent encoding in the info file.
    const std::string odd = folder_ + "/caf\xe9 50%.txt";
    WriteBytes(odd, "contents");
    WriteBytes(folder_ + "/sub/inner", "i");
    FileOperationResult trashed = RunJob(Request(FileOperationKind::Trash, {odd, folder_ + "/sub"}), listener_);
    ASSERT_TRUE(trashed.Succeeded());
    EXPECT_FALSE(Exists(odd));
    EXPECT_FALSE(Exists(folder_ + "/sub"));

    TrashDirectory home = TrashDirectory::Home();
    std::string info = ReadBytes(home.InfoFolder() + "/caf\xe9 50%.txt.trashinfo");
    // The Path line holds the whole absolute source path, percent-encoded by the same function the
    // trash uses.
    EXPECT_NE(info.find("[Trash Info]\nPath=" + TrashOperations::PercentEncode(odd) + "\n"), std::string::npos);
    // The raw byte is written as its hex escape, the space as %20 and the percent sign itself as
    // %25.
    EXPECT_NE(info.find("%E9%2050%25.txt"), std::string::npos);
    EXPECT_NE(info.find("\nDeletionDate="), std::string::npos);
    std::vector<TrashEntry> entries = EntriesOf(home);
    ASSERT_EQ(entries.size(), 2u);
    for (const TrashEntry& entry : entries) {
        ASSERT_TRUE(entry.originalPath);
        EXPECT_NE(entry.deletionTime, 0u);
    }

    FileOperationResult restored =
        RunJob(Request(FileOperationKind::RestoreFromTrash, {home.FilesFolder() + "/caf\xe9 50%.txt", home.FilesFolder() + "/sub"}),
               listener_);
    EXPECT_TRUE(restored.Succeeded());
    EXPECT_EQ(ReadBytes(odd), "contents");
    EXPECT_EQ(ReadBytes(folder_ + "/sub/inner"), "i");
    // Restored paths are reported in the order of the request's sources.
    EXPECT_EQ(restored.arrivedPaths, (std::vector<std::string>{odd, folder_ + "/sub"}));
    EXPECT_TRUE(EntriesOf(home).empty());
    // A restore removes the info record along with the item, so info/ ends up empty.
    EXPECT_EQ(NamesIn(home.InfoFolder()), std::vector<std::string>{});
}

// Sets the time zone for one test and puts the old one back.
class ZoneForTest {
public:
    explicit ZoneForTest(const char* zone) {
        // old_ stays empty when TZ was unset, so the destructor knows to unset it rather than set
        // it.
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // tzset is called again after restoring so later local-time conversions see the old zone.
    ~ZoneForTest() {
        if (old_) ::setenv("TZ", old_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

std::string DeletionDateIn(const std::string& info) {
    // Returns the text between "DeletionDate=" and the next newline, or an empty string when no
    // such line exists.
    std::size_t at = info.find("\nDeletionDate=");
    if (at == std::string::npos) return "";
    // 14 is the length of "\nDeletionDate=", so at now points at the first character of the value.
    at += 14;
    // With no newline after the value, find gives npos, the length is huge and substr takes the
    // rest of the text.
    return info.substr(at, info.find('\n', at) - at);
}

TEST_F(TrashOperationsTest, DeletionDateIsWrittenOnATwentyFourHourClockInLocalTime) {
    // POSIX time zone strings invert the sign, so "UTC-2" is two hours ahead of UTC.
    ZoneForTest zone("UTC-2");  // two hours east of UTC
    // 12:30 UTC is half past two in the afternoon here.
    EXPECT_EQ(TrashOperations::LocalDeletionDate(1709649000 - 7200), "2024-03-05T14:30:00");

    WriteBytes(folder_ + "/dated.txt", "d");
    std::time_t before = std::time(nullptr);
    ASSERT_TRUE(RunJob(Request(FileOperationKind::Trash, {folder_ + "/dated.txt"}), listener_).Succeeded());
    std::time_t after = std::time(nullptr);
    std::string written = DeletionDateIn(ReadBytes(TrashDirectory::Home().InfoFolder() + "/dated.txt.trashinfo"));
    std::vector<std::string> expected;
    // Every second between before and after is a possible deletion time; formatting each one plus
    // 7200 seconds in UTC gives the local wall clock in this zone without relying on the zone
    // rules.
    for (std::time_t when = before; when <= after; ++when) {
        std::time_t shifted = when + 7200;
        std::tm wall{};
        ::gmtime_r(&shifted, &wall);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &wall);
        expected.push_back(text);
    }
    EXPECT_NE(std::find(expected.begin(), expected.end(), written), expected.end())
        << written << " is not the local time of the deletion, " << expected.front();
}

TEST_F(TrashOperationsTest, AHomeTrashNotMadeYetIsMadeWithItsParents) {
    // The data home does not exist yet, so the trash job must create it, its parents and the Trash
    // folders below it.
    std::string dataHome = testing_support::CurrentTestRoot() + "/fresh/data";
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    WriteBytes(folder_ + "/x", "x");
    ASSERT_TRUE(RunJob(Request(FileOperationKind::Trash, {folder_ + "/x"}), listener_).Succeeded());
    EXPECT_EQ(ReadBytes(dataHome + "/Trash/files/x"), "x");
    EXPECT_TRUE(Exists(dataHome + "/Trash/info/x.trashinfo"));
}

TEST_F(TrashOperationsTest, SameNamesGetUniqueTrashNames) {
    // Three items named a.txt are trashed one after another, each holding its round number.
    for (int round = 0; round < 3; ++round) {
        WriteBytes(folder_ + "/a.txt", std::to_string(round));
        ASSERT_TRUE(RunJob(Request(FileOperationKind::Trash, {folder_ + "/a.txt"}), listener_).Succeeded());
    }
    TrashDirectory home = TrashDirectory::Home();
    // Repeated names get ".2" and ".3" inserted before the extension; the expected lists are in
    // byte order, where digits sort before "t".
    EXPECT_EQ(NamesIn(home.FilesFolder()), (std::vector<std::string>{"a.2.txt", "a.3.txt", "a.txt"}));
    EXPECT_EQ(NamesIn(home.InfoFolder()),
              (std::vector<std::string>{"a.2.txt.trashinfo", "a.3.txt.trashinfo", "a.txt.trashinfo"}));
    // The third trashed file, holding "2", took the name a.3.txt.
    EXPECT_EQ(ReadBytes(home.FilesFolder() + "/a.3.txt"), "2");
}

TEST_F(TrashOperationsTest, RestoreRefusesToOverwriteAndMakesMissingParents) {
    // x lies two folders deep; those folders are removed after trashing, so restoring x must
    // recreate them.
    MakeFolder(folder_ + "/deep/er");
    WriteBytes(folder_ + "/deep/er/x", "x");
    WriteBytes(folder_ + "/y", "old y");
    ASSERT_TRUE(RunJob(Request(FileOperationKind::Trash, {folder_ + "/deep/er/x", folder_ + "/y"}), listener_).Succeeded());
    RemoveTree(folder_ + "/deep");
    WriteBytes(folder_ + "/y", "new y");
    TrashDirectory home = TrashDirectory::Home();
    // The single Skip answers the error raised when y is restored over the new file at its
    // original place.
    listener_.answers = {OperationAnswer::Skip};
    FileOperationResult result =
        RunJob(Request(FileOperationKind::RestoreFromTrash, {home.FilesFolder() + "/x", home.FilesFolder() + "/y"}), listener_);
    EXPECT_EQ(result.failed, 1u);
    ASSERT_EQ(listener_.errors.size(), 1u);
    // The error names the taken destination, not the path in the trash.
    EXPECT_EQ(listener_.errors[0].path, folder_ + "/y");
    EXPECT_EQ(ReadBytes(folder_ + "/deep/er/x"), "x");
    EXPECT_EQ(ReadBytes(folder_ + "/y"), "new y");
    // The skipped item stays in files/, while x has left it.
    EXPECT_EQ(NamesIn(home.FilesFolder()), std::vector<std::string>{"y"});  // still in the trash
}

TEST_F(TrashOperationsTest, PurgeRemovesTheItemAndItsInfoOnly) {
    WriteBytes(folder_ + "/gone", "g");
    WriteBytes(folder_ + "/stays", "s");
    ::symlink((folder_ + "/sub").c_str(), (folder_ + "/link").c_str());
    WriteBytes(folder_ + "/sub/target-content", "t");
    ASSERT_TRUE(RunJob(Request(FileOperationKind::Trash, {folder_ + "/gone", folder_ + "/stays", folder_ + "/link"}), listener_)
                    .Succeeded());
    TrashDirectory home = TrashDirectory::Home();
    ASSERT_TRUE(
        RunJob(Request(FileOperationKind::PurgeFromTrash, {home.FilesFolder() + "/gone", home.FilesFolder() + "/link"}), listener_)
            .Succeeded());
    EXPECT_EQ(NamesIn(home.FilesFolder()), std::vector<std::string>{"stays"});
    EXPECT_EQ(NamesIn(home.InfoFolder()), std::vector<std::string>{"stays.trashinfo"});
    // Purging the link removes only the link, and the folder it pointed at keeps its contents.
    EXPECT_EQ(ReadBytes(folder_ + "/sub/target-content"), "t");  // the link went, not what it pointed at
    // Only items of a trash are purged.
    listener_.answers = {OperationAnswer::Skip};
    // A path outside every trash is refused and counted as failed after the Skip answer, and the
    // file is left where it is.
    EXPECT_EQ(RunJob(Request(FileOperationKind::PurgeFromTrash, {folder_ + "/sub/target-content"}), listener_).failed, 1u);
    EXPECT_TRUE(Exists(folder_ + "/sub/target-content"));
}

// NFS, CIFS and many FUSE mounts refuse RENAME_NOREPLACE; nothing may be replaced there either.
TEST_F(TrashOperationsTest, WithoutNoReplaceRenamesTrashMoveAndRenameStillWorkAndNeverReplace) {
    // While refused is alive, no-replace renames are refused, and Refusals counts how often that
    // happened.
    testing_support::NoReplaceRenameRefused refused;
    const int refusalsBefore = testing_support::NoReplaceRenameRefused::Refusals();
    TrashDirectory home = TrashDirectory::Home();
    MakeFolder(home.FilesFolder());
    MakeFolder(home.InfoFolder());
    // A name taken in files/ by an item with no info record must still be avoided when choosing a
    // trash name.
    WriteBytes(home.FilesFolder() + "/orphan", "someone else's");  // in files/ without its info
    WriteBytes(folder_ + "/orphan", "mine");
    WriteBytes(folder_ + "/sub/inner", "i");
    FileOperationResult trashed =
        RunJob(Request(FileOperationKind::Trash, {folder_ + "/orphan", folder_ + "/sub"}), listener_);
    EXPECT_TRUE(trashed.Succeeded()) << (listener_.errors.empty() ? "" : listener_.errors[0].reason);
    // Without at least one refusal the test would not have exercised the fallback path.
    EXPECT_GT(testing_support::NoReplaceRenameRefused::Refusals(), refusalsBefore) << "the refusal was never met";
    EXPECT_EQ(ReadBytes(home.FilesFolder() + "/orphan"), "someone else's");
    // The trashed orphan is given orphan.2 because orphan is already taken in files/.
    EXPECT_EQ(ReadBytes(home.FilesFolder() + "/orphan.2"), "mine");
    EXPECT_EQ(ReadBytes(home.FilesFolder() + "/sub/inner"), "i");
    // Only the two trashed items have info records; the orphan already there has none.
    EXPECT_EQ(NamesIn(home.InfoFolder()), (std::vector<std::string>{"orphan.2.trashinfo", "sub.trashinfo"}));
    EXPECT_EQ(NamesIn(folder_), std::vector<std::string>{});

    // A move onto a taken name asks first; a rename onto one is refused.
    WriteBytes(folder_ + "/a", "a");
    WriteBytes(folder_ + "/b", "b");
    MakeFolder(folder_ + "/into");
    WriteBytes(folder_ + "/into/a", "theirs");
    // The No answer declines the overwrite question raised by the move.
    listener_.answers = {OperationAnswer::No};
    FileOperationRequest move = Request(FileOperationKind::Move, {folder_ + "/a"});
    move.targetFolder = folder_ + "/into";
    RunJob(move, listener_);
    EXPECT_EQ(listener_.overwriteQuestions.size(), 1u);
    EXPECT_EQ(ReadBytes(folder_ + "/into/a"), "theirs");
    // Rename returns an errno value: EEXIST when the new name is taken, leaving both files as they
    // were.
    EXPECT_EQ(ItemRenamer::Rename(folder_, "a", "b"), EEXIST);
    EXPECT_EQ(ReadBytes(folder_ + "/b"), "b");
    // A rename onto a free name returns 0, and a folder keeps its contents.
    EXPECT_EQ(ItemRenamer::Rename(folder_, "into", "moved"), 0);
    EXPECT_EQ(ReadBytes(folder_ + "/moved/a"), "theirs");
}

TEST_F(TrashOperationsTest, AnItemOnAnotherFileSystemGoesToThatFileSystemsTrash) {
    std::string other = OtherFileSystemFolder();
    // With no second file system the test is skipped rather than failed.
    if (other.empty()) GTEST_SKIP() << "no second file system here";
    // The item is named after the last component of the other folder plus "-item", for example
    // "x1-item" for a folder ending in "/x1".
    std::string name = other.substr(other.rfind('/') + 1) + "-item";
    std::string item = "/dev/shm/" + name;
    WriteBytes(item, "elsewhere");
    int error = 0;
    std::optional<TrashDirectory> trash = TrashOperations::TrashFor(item, error);
    ASSERT_TRUE(trash) << error;
    // An item outside the home file system gets the trash of its own top directory.
    EXPECT_EQ(trash->TopDirectory(), "/dev/shm");
    ASSERT_TRUE(RunJob(Request(FileOperationKind::Trash, {item}), listener_).Succeeded());
    EXPECT_FALSE(Exists(item));
    std::string info = ReadBytes(trash->InfoFolder() + "/" + name + ".trashinfo");
    // In a top-directory trash the Path is relative to the top, so it is just the item's name
    // here.
    EXPECT_NE(info.find("\nPath=" + name + "\n"), std::string::npos);  // relative to the top directory
    EXPECT_TRUE(RunJob(Request(FileOperationKind::RestoreFromTrash, {trash->FilesFolder() + "/" + name}), listener_).Succeeded());
    EXPECT_EQ(ReadBytes(item), "elsewhere");
    ::unlink(item.c_str());
    RemoveTree(other);
    // Empties the folders in order, files/ and info/ before the trash root, since rmdir removes
    // only empty folders.
    for (const std::string& folder : {trash->FilesFolder(), trash->InfoFolder(), trash->Root()}) ::rmdir(folder.c_str());
}

}  // namespace
}  // namespace quorvane
