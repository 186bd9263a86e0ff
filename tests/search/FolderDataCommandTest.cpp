// The Folder data command without its window: the root's name, the messages
// of each outcome around the scan, the listing file and the settings of
// "Folder Data Settings".
#include "search/FolderDataCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "BoundedRun.h"
#include "PaneTestBench.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "core/TemporaryFiles.h"
#include "fileops/ListingFile.h"
#include "search/FolderDataSettings.h"
#include "ui/CommandIds.h"

namespace quorvane {
namespace {

using testing_support::CurrentTestRoot;
using testing_support::ReadFileBytes;
using testing_support::ScriptedUserPort;
using testing_support::WriteFileBytes;
namespace fs = std::filesystem;

using Messages = std::vector<std::pair<std::string, bool>>;

// Flattens the port's recorded messages, in order, into text and alert pairs, so a whole sequence
// is compared in one check.
Messages MessagesOf(const ScriptedUserPort& port) {
    Messages messages;
    for (const auto& message : port.messages) messages.emplace_back(message.text, message.alert);
    return messages;
}

// A Mount with only its mount point and label set.
Mount DriveAt(const std::string& mountPoint, const std::string& label) {
    Mount drive;
    drive.mountPoint = mountPoint;
    drive.label = label;
    return drive;
}

TEST(FolderDataCommand, RootNameIsTheLastComponentOrTheDriveWithItsLabelAndLetter) {
    // Drives get letters by their place in this list: "/" is A, "/media/stick" is B and
    // "/mnt/data" is C. A drive's root is shown as its label, or "Untitled" when it has none,
    // followed by its letter; any other path is shown by its last component.
    const std::vector<Mount> drives = {DriveAt("/", "Untitled"), DriveAt("/media/stick", ""),
                                       DriveAt("/mnt/data", "BACKUP")};
    struct Case {
        const char* path;
        const char* name;
    } const cases[] = {
        {"/home/user/Projects", "Projects"},
        {"/media/stick/photos", "photos"},        // below a drive's root
        {"/", "Untitled (A:)"},
        {"/media/stick", "Untitled (B:)"},       // a drive without a label
        {"/mnt/data", "BACKUP (C:)"},
        {"/mnt/database", "database"},           // not the drive "/mnt/data"
    };
    for (const Case& test : cases) EXPECT_EQ(StatisticsRootName(test.path, drives), test.name) << test.path;
}

class FolderDataRead : public ::testing::Test {
protected:
    // Data holds one 600-byte file and the folders sub and sub/deeper. After the pane reads it,
    // the port's messages and wait cursor count are cleared so each test sees only what
    // ReadFolderData does.
    void SetUp() override {
        folder = CurrentTestRoot() + "/Data";
        WriteFileBytes(folder + "/a.bin", std::string(600, 'a'));
        fs::create_directories(folder + "/sub/deeper");
        pane = bench.MakePane(0);
        ASSERT_NE(pane->ReadFolder(folder), ReadResult::Failed);
        bench.port.messages.clear();
        bench.port.waitCursorBegins = 0;
    }

    testing_support::PaneTestBench bench;
    std::unique_ptr<Pane> pane;
    std::string folder;
};

TEST_F(FolderDataRead, DoneGivesTheTreeAndReturnsTheStatusTextToIdle) {
    // The disc is shared with other work: its free space may move during the read.
    const std::string freeBefore = StatisticsFreeSpaceText(folder);
    std::optional<FolderData> data = ReadFolderData(*pane, {});
    ASSERT_TRUE(data);
    const std::string freeAfter = StatisticsFreeSpaceText(folder);
    EXPECT_EQ(data->scannedPath, folder);
    // 600 bytes round to 1kB, and both sub and deeper count as sub-folders.
    EXPECT_EQ(FolderLineText(*data->root), "1kB \"Data\": Sub-Folders=2, Files=1");
    EXPECT_THAT(data->freeSpaceText, testing::AnyOf(freeBefore, freeAfter));
    EXPECT_NE(data->freeSpaceText, "???");
    // The reading message is shown without alert and then replaced by an empty text; one wait
    // cursor was begun, and all were ended.
    EXPECT_EQ(MessagesOf(bench.port), (Messages{{kReadingSubTreeMessage, false}, {"", false}}));
    EXPECT_EQ(bench.port.waitCursorBegins, 1);
    EXPECT_EQ(bench.port.waitDepth, 0);
    EXPECT_GT(bench.port.polls, 0) << "Esc is polled between entries";
    EXPECT_EQ(StatisticsFreeSpaceText(folder + "/missing"), "???");
}

TEST_F(FolderDataRead, EscEndsSilentlyAndAFolderGoneIsFatal) {
    // Esc is reported at the first poll. The read returns nothing and clears the message without
    // an alert, just as on success.
    bench.port.escapeAfterPolls = 1;
    EXPECT_FALSE(ReadFolderData(*pane, {}));
    EXPECT_EQ(MessagesOf(bench.port), (Messages{{kReadingSubTreeMessage, false}, {"", false}}));
    EXPECT_EQ(bench.port.waitDepth, 0);

    bench.port.escapeAfterPolls = -1;
    bench.port.messages.clear();
    // With the folder gone, the read fails and ends on the uncooperative-folder message, shown as
    // an alert.
    fs::remove_all(folder);
    EXPECT_FALSE(ReadFolderData(*pane, {}));
    EXPECT_EQ(MessagesOf(bench.port), (Messages{{kReadingSubTreeMessage, false}, {kUncooperativeFolderMessage, true}}));
}

TEST_F(FolderDataRead, AFolderThatCannotBeEnteredMakesItPartial) {
    if (::geteuid() == 0) GTEST_SKIP() << "root enters every folder";
    // sub cannot be entered. Its mode is restored right after the read, before any assertion can
    // end the test, so the tree can still be removed.
    ASSERT_EQ(::chmod((folder + "/sub").c_str(), 0), 0);
    std::optional<FolderData> data = ReadFolderData(*pane, {});
    ::chmod((folder + "/sub").c_str(), 0700);
    ASSERT_TRUE(data) << "the window still opens";
    // sub, the root's only child, keeps its name plus a marker and has zero counts; the closing
    // message is an alert.
    EXPECT_EQ(FolderLineText(*data->root->children.front()), "0kB \"sub <NOT accessible>\": Sub-Folders=0, Files=0");
    EXPECT_EQ(MessagesOf(bench.port),
              (Messages{{kReadingSubTreeMessage, false}, {kSomePartsInaccessibleMessage, true}}));
}

class ListingFileTest : public ::testing::Test {
protected:
    // Each test is a run of its own: the path is fixed afresh.
    void SetUp() override { TemporaryFiles::Instance().DeleteAll(); }
    void TearDown() override { TemporaryFiles::Instance().DeleteAll(); }
};

TEST_F(ListingFileTest, IsRewrittenAtOneFixedPathAndDeletedAtExit) {
    const std::string expected = TemporaryFiles::Folder() + "/QuorvaneDirListing";
    // WriteListingFile returns the path it wrote: QuorvaneDirListing in the temporary folder as it
    // was at the first write.
    ASSERT_EQ(WriteListingFile("a longer first listing\r\n"), expected);
    // The temporary folder changing later in the run does not move the listing.
    const std::string elsewhere = CurrentTestRoot() + "/elsewhere";
    fs::create_directories(elsewhere);
    ::setenv("TMPDIR", elsewhere.c_str(), 1);
    ASSERT_EQ(WriteListingFile("short\r\n"), expected);
    EXPECT_EQ(ReadFileBytes(expected), "short\r\n") << "truncated, not overwritten in place";
    // Only the owner may read and write it.
    EXPECT_EQ(fs::status(expected).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    TemporaryFiles::Instance().DeleteAll();
    EXPECT_FALSE(fs::exists(expected));
}

TEST_F(ListingFileTest, RefusesWhatIsNotARegularFileWithoutBlocking) {
    const std::string path = TemporaryFiles::Folder() + "/QuorvaneDirListing";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // The write runs bounded, so a write stuck on the fifo would end as something other than
    // Finished. The lambda gives 1 on success, so exit code 0 means the fifo was refused.
    auto run = testing_support::RunBounded([] { return WriteListingFile("text") ? 1 : 0; }, 64 << 20,
                                           std::chrono::seconds(10));
    EXPECT_EQ(run.end, testing_support::BoundedRunEnd::Finished);
    EXPECT_EQ(run.exitCode, 0) << "a fifo is no listing file";
    fs::remove(path);
    fs::create_directory_symlink(CurrentTestRoot(), path);
    EXPECT_FALSE(WriteListingFile("text")) << "a link put at the path is not followed";
    fs::remove(path);
    // A real directory at the path is refused too.
    fs::create_directory(path);
    EXPECT_FALSE(WriteListingFile("text"));
}

TEST(FolderDataSettingsTest, OnlyByNameIsKeptAndNothingIsWrittenUnlessRead) {
    // By name and by size load as stored. By type, or no value at all, loads as Size and turns
    // nSortBy into SortSize.
    struct Case {
        int stored;
        FolderSort sort;
        int loaded;
    } const cases[] = {{command::SortName, FolderSort::Name, command::SortName},
                       {command::SortSize, FolderSort::Size, command::SortSize},
                       {command::SortType, FolderSort::Size, command::SortSize},
                       {-1, FolderSort::Size, command::SortSize}};
    testing_support::PaneTestBench bench;
    // Settings never loaded write nothing on Save; the key still gives back its default 0.
    auto unread = std::make_shared<FolderDataSettings>();
    unread->Save(bench.store);
    EXPECT_EQ(bench.store.ReadSettingInt(kFolderDataSection, "nSortBy", 0), 0);
    for (const Case& test : cases) {
        bench.store.WriteSettingInt(kFolderDataSection, "nSortBy", test.stored);
        auto settings = std::make_shared<FolderDataSettings>();
        FolderDataSettings::LoadOnce(settings, bench.store, nullptr);
        EXPECT_EQ(settings->Sort(), test.sort) << test.stored;
        EXPECT_EQ(settings->nSortBy, test.loaded) << test.stored;
    }

    SaveChain chain;
    auto read = std::make_shared<FolderDataSettings>();
    // Loaded with the chain, the settings are written by SaveAllSettings: the new sort is saved,
    // but no window placement.
    FolderDataSettings::LoadOnce(read, bench.store, &chain);
    read->SetSort(FolderSort::Name);
    chain.SaveAllSettings(bench.store, bench.general);
    EXPECT_EQ(bench.store.ReadSettingInt(kFolderDataSection, "nSortBy", 0), command::SortName);
    EXPECT_EQ(bench.store.ReadSettingString(kFolderDataSection, "szWindowRect", "none"), "none")
        << "no window closed: no placement";
}

}  // namespace
}  // namespace quorvane
