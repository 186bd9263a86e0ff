// Reading and refreshing folders through the pane logic, on real folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "PaneTestBench.h"
#include "FakePaneHost.h"
#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "panes/Pane.h"
#include "shell/IniSettingsStore.h"
#include "shell/ShellNamespace.h"

using namespace quorvane;
using testing_support::CurrentTestRoot;

namespace {

// Writes in binary, so the size the pane reads equals the number of bytes given.
void MakeFile(const std::string& path, const std::string& contents = "") {
    std::ofstream(path, std::ios::binary) << contents;
}

class PaneFixture : public ::testing::Test, protected testing_support::PaneTestBench {
protected:
    // General settings are loaded before the pane at index 0 is built from the bench's services.
    // The fake host is then given that pane as its first.
    void SetUp() override {
        root = CurrentTestRoot() + "/work";
        std::filesystem::create_directories(root);
        general.Load(store);
        pane = std::make_unique<Pane>(0, Services());
        host.first = pane.get();
    }
    // Destroys the pane during teardown, and destruction writes the pane's settings into the
    // store.
    void TearDown() override { pane.reset(); }

    // Sorted, so tests compare names whatever order the pane lists them in.
    std::vector<std::string> ListedNames() const {
        std::vector<std::string> names;
        for (PaneItem* item : pane->List().Entries()) names.push_back(item->name);
        std::sort(names.begin(), names.end());
        return names;
    }
    // Returns nullptr when no listed item has the name. Tests compare the pointers it returns to
    // tell a kept item from a rebuilt one.
    PaneItem* Listed(const std::string& name) const {
        for (PaneItem* item : pane->List().Entries())
            if (item->name == name) return item;
        return nullptr;
    }

    std::string root;
    std::unique_ptr<Pane> pane;
};

}  // namespace

// Names are compared as raw bytes: invalid UTF-8, an embedded newline, a leading dash and a
// leading dot all come through unchanged, and hidden files are listed by default.
TEST_F(PaneFixture, ReadsNamesByteExactWithSizesTimesAndFolders) {
    // The explicit length keeps the string to exactly the bytes written, including the two high
    // bytes.
    const std::string oddName("not-utf8-\xff\xfe.txt", 15);
    MakeFile(root + "/" + oddName, "12345");
    MakeFile(root + "/line\nbreak", "x");
    MakeFile(root + "/-leading-dash", "");
    MakeFile(root + "/.hidden", "hh");
    std::filesystem::create_directory(root + "/sub");
    ASSERT_EQ(pane->ReadFolder(root), ReadResult::Read);

    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"-leading-dash", ".hidden", "line\nbreak", oddName, "sub"}));
    EXPECT_EQ(Listed(oddName)->size, 5u);
    EXPECT_TRUE(Listed("sub")->IsFolder());
    EXPECT_EQ(Listed("sub")->size, 0u);
    // times[0] holds the modification time and times[2] the access time, both converted from the
    // nanosecond stat fields.
    struct stat status;
    ASSERT_EQ(::stat((root + "/" + oddName).c_str(), &status), 0);
    EXPECT_EQ(Listed(oddName)->times[0], FileTimeFromUnix(status.st_mtim.tv_sec, status.st_mtim.tv_nsec));
    EXPECT_EQ(Listed(oddName)->times[2], FileTimeFromUnix(status.st_atim.tv_sec, status.st_atim.tv_nsec));
    // The shown total is the sum of the listed sizes: 5 + 1 + 0 + 2 for the files, plus 0 for the
    // folder, gives 8.
    EXPECT_EQ(pane->ShownTotal(), 8u);
    EXPECT_EQ(pane->Folder()->Kind(), FolderKind::FileSystemFolder);
    EXPECT_EQ(host.title, root);
    EXPECT_EQ(host.currentDirectory, root);
    EXPECT_EQ(host.address, root + "/*");
    // The read shows "Reading folder..." first and clears the status at the end, and the wait
    // depth returns to zero.
    EXPECT_EQ(port.messages.front().text, "Reading folder...");
    EXPECT_EQ(port.LastMessage(), "");
    EXPECT_EQ(port.waitDepth, 0);
}

TEST_F(PaneFixture, HiddenFilesFollowTheSetting) {
    MakeFile(root + "/.hidden");
    MakeFile(root + "/shown");
    // The setting is changed after loading, so the pane reads it at the time it reads the folder.
    general.bShowHiddenFiles = 0;
    pane->ReadFolder(root);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"shown"}));
}

TEST_F(PaneFixture, UnreadableFolderKeepsTheOldOneAndSaysSo) {
    // Root can read a folder whatever its mode bits are, so this failure cannot happen as root.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    MakeFile(root + "/keep");
    ASSERT_EQ(pane->ReadFolder(root), ReadResult::Read);
    std::string locked = root + "/locked";
    std::filesystem::create_directory(locked);
    ::chmod(locked.c_str(), 0);
    // With mode 0 the read fails. The pane reports an alert naming the folder and keeps the
    // previous folder and its items.
    EXPECT_EQ(pane->ReadFolder(locked), ReadResult::Failed);
    EXPECT_EQ(port.LastMessage(), "Reading from '" + locked + "' has failed miserably");
    EXPECT_TRUE(port.messages.back().alert);
    EXPECT_EQ(pane->Folder()->Path(), root);
    EXPECT_NE(Listed("keep"), nullptr);
}

TEST_F(PaneFixture, MissingFolderFailsWithItsName) {
    ASSERT_EQ(pane->ReadFolder(root), ReadResult::Read);
    // A missing path fails in the same way, and the message names the whole path.
    EXPECT_EQ(pane->ReadFolder(root + "/nope"), ReadResult::Failed);
    EXPECT_EQ(port.LastMessage(), "Reading from '" + root + "/nope' has failed miserably");
    EXPECT_EQ(pane->Folder()->Path(), root);
}

// After the files change, a refresh keeps the unchanged item object and its selection, updates the
// changed size, drops the removed file and appends the new one.
TEST_F(PaneFixture, RefreshFindsAddedRemovedAndChangedKeepingSelection) {
    MakeFile(root + "/stays", "a");
    MakeFile(root + "/grows", "a");
    MakeFile(root + "/goes", "abc");
    ASSERT_EQ(pane->ReadFolder(root), ReadResult::Read);
    int staysRow = pane->FindItemIndex(Listed("stays"));
    pane->List().SetSelected(staysRow, true);
    PaneItem* stays = Listed("stays");

    MakeFile(root + "/grows", "abcdef");
    std::filesystem::remove(root + "/goes");
    MakeFile(root + "/arrives", "zz");
    std::vector<std::string> names;
    // With true, the names of new and changed items come back in names, and the new item is
    // selected. The totals become 1 + 6 + 2 = 9.
    ASSERT_TRUE(pane->RefreshFolder(true, &names));

    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"arrives", "grows", "stays"}));
    EXPECT_EQ(Listed("stays"), stays) << "unchanged items are kept, not rebuilt";
    EXPECT_TRUE(pane->List().IsSelected(pane->FindItemIndex(stays)));
    EXPECT_EQ(Listed("grows")->size, 6u);
    EXPECT_EQ(Listed("grows")->viewState, ItemViewState::Shown);
    EXPECT_EQ(pane->ShownTotal(), 1u + 6u + 2u);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"arrives", "grows"}));
    EXPECT_TRUE(pane->List().IsSelected(pane->FindItemIndex(Listed("arrives"))));
    EXPECT_EQ(pane->List().Entries().back()->name, "arrives") << "new entries go to the end";
}

TEST_F(PaneFixture, RefreshWithNamesClearDeselectsThem) {
    MakeFile(root + "/a");
    MakeFile(root + "/b");
    pane->ReadFolder(root);
    pane->List().SetSelectedRange(0, 1, true);
    std::vector<std::string> names{"a"};
    // With false, the names passed in are deselected after the refresh, and the other items keep
    // their selection.
    ASSERT_TRUE(pane->RefreshFolder(false, &names));
    EXPECT_FALSE(pane->List().IsSelected(pane->FindItemIndex(Listed("a"))));
    EXPECT_TRUE(pane->List().IsSelected(pane->FindItemIndex(Listed("b"))));
}

// Three hundred removals in one refresh leave only zkeep, still focused and selected at row 0. The
// total drops to its 3 bytes, and the folder's own item list shrinks as well.
TEST_F(PaneFixture, ManyRemovalsAtOnceKeepTotalsAndFocus) {
    for (int i = 0; i < 300; ++i) MakeFile(root + "/f" + std::to_string(i), "x");
    MakeFile(root + "/zkeep", "xyz");
    pane->ReadFolder(root);
    pane->FocusItemByName("zkeep", true);
    for (int i = 0; i < 300; ++i) std::filesystem::remove(root + "/f" + std::to_string(i));
    ASSERT_TRUE(pane->RefreshFolder(false, nullptr));
    ASSERT_EQ(pane->List().Count(), 1);
    EXPECT_EQ(pane->List().Focused(), 0);
    EXPECT_TRUE(pane->List().IsSelected(0));
    EXPECT_EQ(pane->ShownTotal(), 3u);
    EXPECT_EQ(pane->Folder()->Items().size(), 1u);
}

TEST_F(PaneFixture, RefreshCommandReportsByPanePosition) {
    pane->ReadFolder(root);
    // The message names the pane by position, index 0 being "First", and is plain rather than an
    // alert.
    pane->RefreshCommand();
    EXPECT_EQ(port.LastMessage(), "First pane contents have been refreshed");
    EXPECT_FALSE(port.messages.back().alert);
}

TEST_F(PaneFixture, DeletedFolderMovesThePaneAway) {
    std::string doomed = root + "/doomed";
    std::filesystem::create_directory(doomed);
    ASSERT_EQ(pane->ReadFolder(doomed), ReadResult::Read);
    std::filesystem::remove(doomed);
    pane->RefreshCommand();
    // rfind at position 0 tests for a prefix. The pane then leaves the deleted folder for some
    // other one.
    EXPECT_EQ(port.LastMessage().rfind("Refresh has failed; stale-ness is triumphant again", 0), 0u);
    EXPECT_NE(pane->Folder()->Path(), doomed);
}

// Twenty files arrive in a burst. The test waits up to five seconds for the first notice, then 300
// ms more to show that later changes add no second one. Running the posted notice applies the
// refresh.
TEST_F(PaneFixture, WatcherPostsOneRefreshPerBurstAndPaneApplies) {
    ASSERT_EQ(pane->ReadFolder(root), ReadResult::Read);
    ASSERT_NE(pane->Folder()->Watcher(), nullptr);
    for (int i = 0; i < 20; ++i) MakeFile(root + "/burst" + std::to_string(i));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (host.PostedCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GE(host.PostedCount(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(host.PostedCount(), 1) << "a queued notice absorbs later ones";
    host.RunPosted();
    EXPECT_EQ(pane->List().Count(), 20);
}

TEST_F(PaneFixture, InitialFolderOrder) {
    std::string stored = root + "/stored";
    std::filesystem::create_directory(stored);
    pane->Settings().szInitialFolder = stored;
    // With no command-line folder the stored folder opens; a folder given on the command line
    // takes precedence.
    pane->OpenInitialFolder(std::nullopt);
    EXPECT_EQ(pane->Folder()->Path(), stored);
    pane->OpenInitialFolder(root);
    EXPECT_EQ(pane->Folder()->Path(), root);
}

// Start folders are read as typed locations: relative to the directory the
// program started in, "~" for home.
TEST_F(PaneFixture, RelativeStartFoldersResolveLikeTypedLocations) {
    std::filesystem::create_directories(root + "/sub/deeper");
    std::string home = std::getenv("HOME");
    std::filesystem::create_directories(home + "/x");
    std::string started = std::filesystem::current_path();
    // Relative texts resolve against the working directory, which is root here; "~" resolves to
    // $HOME.
    ASSERT_EQ(::chdir(root.c_str()), 0);
    struct Case {
        const char* commandLine;  // nullptr: none given, the stored folder counts
        const char* stored;
        std::string expected;
    } cases[] = {
        {".", "", root},
        {"sub", "", root + "/sub"},
        {"sub/deeper/..", "", root + "/sub"},
        {nullptr, "~/x", home + "/x"},
        {nullptr, "sub/deeper", root + "/sub/deeper"},
    };
    for (const Case& c : cases) {
        // Set again before each case, so every relative text resolves against root whatever the
        // previous open did.
        ASSERT_EQ(::chdir(root.c_str()), 0);
        pane->Settings().szInitialFolder = c.stored;
        // nullptr in the table becomes nullopt, so that case opens the stored folder.
        pane->OpenInitialFolder(c.commandLine ? std::optional<std::string>(c.commandLine) : std::nullopt);
        ASSERT_NE(pane->Folder(), nullptr);
        EXPECT_EQ(pane->Folder()->Path(), c.expected) << (c.commandLine ? c.commandLine : c.stored);
    }
    // No case may fail to read: a read failure's message contains "miserably".
    for (const auto& message : port.messages) EXPECT_EQ(message.text.find("miserably"), std::string::npos) << message.text;
    // Goes back to the starting directory so that later tests are unaffected.
    ASSERT_EQ(::chdir(started.c_str()), 0);
}

// Destroying the pane at index 0 writes "Left Pane Settings": the folder shown, the changed view
// style and column widths, and the free-space interval at 20000, since none was stored.
TEST_F(PaneFixture, SettingsWrittenAtDestructionWithTheShownFolder) {
    pane->ReadFolder(root);
    pane->Settings().nViewStyle = 59411;
    pane->Settings().szColumnWidths = "200,80,130";
    pane.reset();
    EXPECT_EQ(store.ReadSettingString("Left Pane Settings", "szInitialFolder", ""), root);
    EXPECT_EQ(store.ReadSettingInt("Left Pane Settings", "nViewStyle", 0), 59411);
    EXPECT_EQ(store.ReadSettingString("Left Pane Settings", "szColumnWidths", ""), "200,80,130");
    EXPECT_EQ(store.ReadSettingInt("Left Pane Settings", "msFreeSpaceUpdateInterval", 0), 20000);
}

TEST_F(PaneFixture, BothPanesRefreshTheFreeSpaceAtTheStoredInterval) {
    // Only the left pane's section gets an interval, yet the pane at index 1 also reports 5000.
    store.WriteSettingInt("Left Pane Settings", "msFreeSpaceUpdateInterval", 5000);
    PaneShared both;
    Pane first(0, PaneServices{*shellNamespace, port, store, general, host, both, nullptr});
    Pane second(1, PaneServices{*shellNamespace, port, store, general, host, both, nullptr});
    EXPECT_EQ(first.FreeSpaceUpdateInterval(), 5000);
    EXPECT_EQ(second.FreeSpaceUpdateInterval(), 5000);
}

// Out-of-range values in "Right Pane Settings" are replaced when the pane at index 1 loads. View
// style 12 and sort key 40000 become fixed values, a column width of 49 becomes 0, and the initial
// folder is trimmed of spaces.
TEST_F(PaneFixture, StoredPaneValuesAreBounded) {
    store.WriteSettingInt("Right Pane Settings", "nViewStyle", 12);
    store.WriteSettingInt("Right Pane Settings", "nSortBy", 40000);
    store.WriteSettingInt("Right Pane Settings", "nMaxListColumnWidth", 49);
    store.WriteSettingString("Right Pane Settings", "szInitialFolder", "  /tmp  ");
    Pane second(1, Services());
    EXPECT_EQ(second.Settings().nViewStyle, 59410);
    EXPECT_EQ(second.Settings().nSortBy, 32778);
    EXPECT_EQ(second.Settings().nMaxListColumnWidth, 0);
    EXPECT_EQ(second.Settings().szInitialFolder, "/tmp");
}
