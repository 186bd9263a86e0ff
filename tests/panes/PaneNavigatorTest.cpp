// A pane's navigation on real folders: typed locations with filters,
// parent, history with remembered focus, bookmarks, mirror browsing in two
// parallel trees, opening items, Find target and the selected-entry walk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FakePaneHost.h"
#include "FileOperationTestSupport.h"
#include "PaneTestBench.h"
#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "panes/FilterMemory.h"
#include "panes/Pane.h"
#include "shell/IniSettingsStore.h"
#include "shell/ShellNamespace.h"
#include "shell/UserDirectories.h"

using namespace quorvane;

namespace {

// Fixture with two panes over a tree where e/a and f/x hold parallel b/sub and z folders, so
// mirror browsing has counterparts to follow; only e/a/b and its sub hold files.
class PaneNavigatorTest : public ::testing::Test, protected testing_support::PaneTestBench {
protected:
    void SetUp() override {
        root = testing_support::CurrentTestRoot() + "/work";
        for (const char* folder : {"e/a/b/sub", "e/a/z", "f/x/b/sub", "f/x/z"})
            std::filesystem::create_directories(root + "/" + folder);
        for (const char* file : {"e/a/b/one.txt", "e/a/b/two.txt", "e/a/b/three.cpp", "e/a/b/sub/in.txt"})
            std::ofstream(root + "/" + file) << "data";
        // Settings are loaded before MakePane, so both panes are built with them.
        general.Load(store);
        // Launching is replaced by a recorder, so tests check the paths OpenItem would start, and
        // nothing is started.
        shared.navigation.launch = [this](const std::string& path) { launched.push_back(path); };
        left = MakePane(0);
        right = MakePane(1);
    }
    // Each pane is registered with the fake host as first or second by index, which is how a pane
    // finds the other one.
    std::unique_ptr<Pane> MakePane(int index) {
        auto pane = std::make_unique<Pane>(index, Services());
        (index == 0 ? host.first : host.second) = pane.get();
        return pane;
    }
    static std::string Focused(const Pane& pane) {
        // A focused row of -1 means nothing is focused, and the helper then returns an empty name.
        int row = pane.List().Focused();
        return row >= 0 ? pane.List().At(row)->name : "";
    }
    static bool Focus(Pane& pane, const std::string& name) { return pane.FocusItemByName(name, false); }
    // Both the exact text and the alert flag must match, so an informational message never
    // satisfies an expected alert.
    bool Said(const std::string& text, bool alert) const {
        for (const auto& message : port.messages)
            if (message.text == text && message.alert == alert) return true;
        return false;
    }
    std::string Path(const Pane& pane) const { return pane.Folder()->Path(); }

    std::string root;
    std::vector<std::string> launched;
    std::unique_ptr<Pane> left, right;
};

}  // namespace

// Relative texts resolve against the current folder, and a wildcard last part becomes the pane's
// filter. "*.cpp" leaves 2 entries because the folder sub is kept beside three.cpp; "*" shows all
// 4.
TEST_F(PaneNavigatorTest, TypedFoldersAndFilters) {
    PaneNavigator& nav = left->Navigator();
    ASSERT_TRUE(nav.BrowseToText(root + "/e/a/b/sub"));
    EXPECT_TRUE(nav.BrowseToText(".."));
    EXPECT_EQ(Path(*left), root + "/e/a/b");
    EXPECT_TRUE(nav.BrowseToText("sub/*.txt"));
    EXPECT_EQ(Path(*left), root + "/e/a/b/sub");
    EXPECT_EQ(left->FilterText(), "*.txt");
    EXPECT_TRUE(nav.BrowseToText("../*.cpp"));
    EXPECT_EQ(Path(*left), root + "/e/a/b");
    ASSERT_EQ(left->List().Count(), 2) << "the folder sub and three.cpp";
    EXPECT_TRUE(nav.BrowseToText("*"));
    EXPECT_EQ(left->List().Count(), 4);

    // A file: its folder is read and the file focused and selected.
    ASSERT_TRUE(nav.BrowseToText(root + "/e/a/b/sub/in.txt"));
    EXPECT_EQ(Path(*left), root + "/e/a/b/sub");
    EXPECT_EQ(Focused(*left), "in.txt");
    EXPECT_EQ(left->List().SelectedCount(), 1);

    port.messages.clear();
    // Rejected texts: empty, blank, a wildcard inside a folder part, a name that does not exist,
    // and a filter after a file. Each raises the unparsable alert and leaves the folder as it was.
    for (const char* rejected : {"", "   ", "s*b/*.txt", "nothing-here", "in.txt/*.x"}) {
        EXPECT_FALSE(nav.BrowseToText(rejected)) << rejected;
        EXPECT_TRUE(Said(std::string(kUnparsableInputMessage), true)) << rejected;
        port.messages.clear();
    }
    EXPECT_EQ(Path(*left), root + "/e/a/b/sub");
}

// computer: is not a file-system folder. "..", which must resolve against one, is refused with an
// alert. GoToParent still moves up to desktop:, which has no parent, and "~" goes home.
TEST_F(PaneNavigatorTest, RelativeTextsNeedAFileSystemFolder) {
    PaneNavigator& nav = left->Navigator();
    ASSERT_TRUE(nav.BrowseToText("computer:"));
    EXPECT_FALSE(nav.CanGoToRoot());
    EXPECT_FALSE(nav.BrowseToText(".."));
    EXPECT_TRUE(Said(std::string(kUnparsableInputMessage), true));
    EXPECT_EQ(left->Folder()->Location(), "computer:");
    nav.GoToParent();
    EXPECT_EQ(left->Folder()->Location(), "desktop:");
    EXPECT_FALSE(nav.CanGoToParent());
    EXPECT_FALSE(nav.CanGoToDesktop());
    EXPECT_TRUE(nav.BrowseToText("~"));
    EXPECT_EQ(Path(*left), UserDirectories::Home());
}

// History is b then sub. GoToParent lands on b with no previous entry and sub still next, so the
// expectations treat it as a step back. Each history step refocuses the entry the user last had
// there.
TEST_F(PaneNavigatorTest, ParentPreviousAndNextFocusWhereTheUserWas) {
    PaneNavigator& nav = left->Navigator();
    ASSERT_TRUE(nav.BrowseToText(root + "/e/a/b"));
    ASSERT_TRUE(Focus(*left, "sub"));
    left->Navigator().OpenItem(true, *left);
    EXPECT_EQ(Path(*left), root + "/e/a/b/sub");
    ASSERT_TRUE(Focus(*left, "in.txt"));
    nav.GoToParent();
    EXPECT_EQ(Path(*left), root + "/e/a/b");
    EXPECT_EQ(Focused(*left), "sub");
    EXPECT_FALSE(nav.HasPrevious());
    ASSERT_TRUE(nav.HasNext());
    nav.GoToNext();
    EXPECT_EQ(Path(*left), root + "/e/a/b/sub");
    EXPECT_EQ(Focused(*left), "in.txt");
    nav.GoToPrevious();
    // GoToPrevious does not add an entry: the history still counts the two folders.
    EXPECT_EQ(nav.History().Count(), 2);

    // A folder gone from under the history is dropped when it cannot be reached.
    std::filesystem::remove_all(root + "/e/a/b/sub");
    // With sub deleted, GoToNext cannot reach it. The pane stays in b and the dead entry is
    // dropped, so no next entry remains.
    nav.GoToNext();
    EXPECT_EQ(Path(*left), root + "/e/a/b");
    EXPECT_FALSE(nav.HasNext());
}

TEST_F(PaneNavigatorTest, RootIsTheMountPointOfTheFolder) {
    PaneNavigator& nav = left->Navigator();
    ASSERT_TRUE(nav.BrowseToText(root + "/e/a"));
    ASSERT_TRUE(nav.CanGoToRoot());
    nav.GoToRoot();
    // Mounts::DriveOf gives the expected mount point for the folder holding the test root.
    EXPECT_EQ(Path(*left), Mounts::DriveOf(root)->mountPoint);
}

// The unset slot shows its set-shortcut hint. A virtual folder is refused. A set slot reads as the
// digit mnemonic, the quoted path and its Ctrl shortcut, with '&' in the path doubled.
TEST_F(PaneNavigatorTest, BookmarksAreSetOnFileSystemFoldersUsedAndStored) {
    PaneNavigator& nav = left->Navigator();
    Bookmarks& bookmarks = shared.navigation.bookmarks;
    EXPECT_EQ(bookmarks.MenuText(2), "(press Ctrl+Shift+2 to set)");
    ASSERT_TRUE(nav.BrowseToText("computer:"));
    nav.SetBookmark(2);
    EXPECT_FALSE(bookmarks.IsSet(2)) << "a virtual folder is no bookmark";
    ASSERT_TRUE(nav.BrowseToText(root + "/e/a"));
    nav.SetBookmark(2);
    EXPECT_TRUE(Said("Bookmark set ok.", false));
    EXPECT_EQ(bookmarks.MenuText(2), "&2: \"" + root + "/e/a\"\tCtrl+2");
    ASSERT_TRUE(right->Navigator().BrowseToText(root + "/f"));
    right->Navigator().GoToBookmark(2);
    EXPECT_EQ(Path(*right), root + "/e/a");
    // Slot 3 was never set, so going to it leaves the right pane where it was.
    right->Navigator().GoToBookmark(3);  // unset: nothing
    EXPECT_EQ(Path(*right), root + "/e/a");
    std::filesystem::create_directory(root + "/R&D");
    ASSERT_TRUE(nav.BrowseToText(root + "/R&D"));
    nav.SetBookmark(5);
    EXPECT_EQ(bookmarks.MenuText(5), "&5: \"" + root + "/R&&D\"\tCtrl+5") << "no mnemonic inside the path";

    // The right pane is destroyed first and the left one last. Per the existing comment, the left
    // pane writes the bookmarks to the store, which a fresh Bookmarks then loads.
    right.reset();
    left.reset();  // the first pane stores them
    Bookmarks reloaded;
    reloaded.Load(store);
    EXPECT_EQ(reloaded.At(2), root + "/e/a");
    EXPECT_EQ(reloaded.At(5), root + "/R&D");
    // Slot 0 was never set, so it must not appear after reload either.
    EXPECT_FALSE(reloaded.IsSet(0));
}

// With the left pane as source, each of its moves is repeated in the right pane by the same
// relative step: into sub, up to e/a, back down to b, then across to z.
TEST_F(PaneNavigatorTest, MirrorBrowsingFollowsInTheParallelTreeAndStopsWhereItCannot) {
    ASSERT_TRUE(left->Navigator().BrowseToText(root + "/e/a/b"));
    ASSERT_TRUE(right->Navigator().BrowseToText(root + "/f/x/b"));
    MirrorBrowsing& mirror = shared.navigation.mirror;
    mirror.SetOn(true);
    mirror.SetSourcePane(left.get());

    ASSERT_TRUE(Focus(*left, "sub"));
    left->Navigator().OpenItem(true, *left);
    EXPECT_EQ(Path(*right), root + "/f/x/b/sub");
    ASSERT_TRUE(left->Navigator().BrowseToText(root + "/e/a"));
    EXPECT_EQ(Path(*right), root + "/f/x");
    ASSERT_TRUE(left->Navigator().BrowseToText(root + "/e/a/b"));
    EXPECT_EQ(Path(*right), root + "/f/x/b");
    ASSERT_TRUE(left->Navigator().BrowseToText("../z"));
    EXPECT_EQ(Path(*right), root + "/f/x/z");
    EXPECT_TRUE(mirror.IsOn());

    // Moves of the other pane are not mirrored.
    ASSERT_TRUE(right->Navigator().BrowseToText(root + "/f/x/b"));
    EXPECT_EQ(Path(*left), root + "/e/a/z");

    // No counterpart in the other tree: mirroring ends and the other pane stays.
    port.messages.clear();
    std::filesystem::create_directory(root + "/e/a/z/only-here");
    // only-here has no counterpart under f/x/z. Mirroring switches off, the right pane stays, and
    // no alert is shown.
    ASSERT_TRUE(left->Navigator().BrowseToText("only-here"));
    EXPECT_FALSE(mirror.IsOn());
    EXPECT_EQ(Path(*right), root + "/f/x/b");
    for (const auto& message : port.messages) EXPECT_FALSE(message.alert) << message.text;
}

// ShowFolderIn makes the right pane show the left pane's folder, and the right pane becomes the
// mirror source.
TEST_F(PaneNavigatorTest, SameFolderMakesTheOtherPaneTheSource) {
    ASSERT_TRUE(left->Navigator().BrowseToText(root + "/e/a"));
    ASSERT_TRUE(right->Navigator().BrowseToText(root + "/f"));
    left->Navigator().ShowFolderIn(*right);
    EXPECT_EQ(Path(*right), root + "/e/a");
    EXPECT_EQ(shared.navigation.mirror.SourcePane(), right.get());
}

TEST_F(PaneNavigatorTest, OpenItemBrowsesFoldersAndLaunchesTheRest) {
    PaneNavigator& nav = left->Navigator();
    ASSERT_TRUE(nav.BrowseToText(root + "/e/a/b"));
    // With no selection and no focus, OpenItem has nothing to act on and raises an alert.
    left->List().ClearSelection();
    left->List().SetFocused(-1);
    nav.OpenItem(true, *left);
    EXPECT_TRUE(Said("No item is selected to act upon", true));

    ASSERT_TRUE(Focus(*left, "two.txt"));
    nav.OpenItem(false, *left);  // a double click needs a selection
    EXPECT_TRUE(launched.empty());
    // Passing true lets the focused entry act without a selection, so two.txt is launched.
    nav.OpenItem(true, *left);
    EXPECT_EQ(launched, std::vector<std::string>{root + "/e/a/b/two.txt"});
    EXPECT_TRUE(Said("Item launched in the background.", false));

    // The first selected entry wins over the focused one; a folder opens in the target pane.
    ASSERT_TRUE(Focus(*left, "one.txt"));
    // sub is selected while one.txt only has the focus. The selected folder is opened, in the
    // right pane given as target, and the left pane stays put.
    left->List().SetSelected(left->FindItemIndex(left->Folder()->FindByName("sub")), true);
    nav.OpenItem(true, *right);
    EXPECT_EQ(Path(*right), root + "/e/a/b/sub");
    EXPECT_EQ(Path(*left), root + "/e/a/b");
}

// PlantTrashed places items in the trash with their former paths and contents. A trash item is not
// launched directly; a temporary copy named after its former name is launched.
TEST_F(PaneNavigatorTest, AnItemOfTheTrashOpensThroughATemporaryCopy) {
    quorvane::testing::PlantTrashed("memo.2.txt", root + "/memo.txt", "remember");
    quorvane::testing::PlantTrashed("big.bin", root + "/big.bin", std::string(100, 'x'));
    // The limit of 50 bytes lies between memo's 8 bytes ("remember") and big.bin's 100, so only
    // the first is copied.
    general.nMaxExtractSize = 50;
    ASSERT_NE(left->ReadFolder("trash:"), ReadResult::Failed);
    ASSERT_TRUE(Focus(*left, "memo.2.txt"));
    left->Navigator().OpenItem(true, *left);
    ASSERT_EQ(launched.size(), 1u);
    const std::string& copy = launched[0];
    EXPECT_NE(copy.find("/QuorvaneTMP_"), std::string::npos) << copy;
    // The copy's name ends in "_memo.txt", the former name, not the trash name memo.2.txt.
    EXPECT_EQ(copy.substr(copy.rfind('_')), "_memo.txt") << "named as it was before the trash";
    EXPECT_EQ(quorvane::testing::ReadBytes(copy), "remember");
    EXPECT_TRUE(Said("Item launched in the background.", false));

    // Above nMaxExtractSize no copy is made: the item cannot be opened, and that is said.
    ASSERT_TRUE(Focus(*left, "big.bin"));
    left->Navigator().OpenItem(true, *left);
    // No copy is made for big.bin, so nothing new is launched and the refusal is an alert.
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_TRUE(Said("This item don't do that kind of things", true));
}

// Three links: an absolute one to a file, a relative one to a folder (resolved from f to e/a/z),
// and one to a missing path. A plain folder has no target.
TEST_F(PaneNavigatorTest, FindTargetShowsWhereALinkPoints) {
    std::filesystem::create_symlink(root + "/e/a/b/sub/in.txt", root + "/f/to-file");
    std::filesystem::create_symlink("../e/a/z", root + "/f/to-folder");
    std::filesystem::create_symlink(root + "/gone", root + "/f/dangling");
    PaneNavigator& nav = left->Navigator();
    ASSERT_TRUE(nav.BrowseToText(root + "/f"));
    ASSERT_TRUE(Focus(*left, "x"));
    EXPECT_FALSE(nav.CanFindTarget());

    ASSERT_TRUE(Focus(*left, "to-file"));
    ASSERT_TRUE(nav.CanFindTarget());
    nav.FindTarget();
    // For a file target, its folder is read and the target focused.
    EXPECT_EQ(Path(*left), root + "/e/a/b/sub");
    EXPECT_EQ(Focused(*left), "in.txt");

    ASSERT_TRUE(nav.BrowseToText(root + "/f"));
    ASSERT_TRUE(Focus(*left, "to-folder"));
    nav.FindTarget();
    EXPECT_EQ(Path(*left), root + "/e/a/z");

    ASSERT_TRUE(nav.BrowseToText(root + "/f"));
    ASSERT_TRUE(Focus(*left, "dangling"));
    nav.FindTarget();
    // A dangling link gives an alert and the pane stays in f.
    EXPECT_TRUE(Said("Error resolving shell link!", true));
    EXPECT_EQ(Path(*left), root + "/f");
}

// e/a/b lists 4 entries. Rows 1 and 3 are selected while row 0, unselected, has the focus.
TEST_F(PaneNavigatorTest, AltUpAndDownWalkTheSelectedEntriesAndWrap) {
    PaneNavigator& nav = left->Navigator();
    ASSERT_TRUE(nav.BrowseToText(root + "/e/a/b"));
    PaneList& list = left->List();
    // With nothing selected, the step changes nothing and must not leave a message.
    nav.MoveFocusAmongSelected(1);  // nothing selected: nothing happens
    EXPECT_TRUE(port.messages.empty() || port.LastMessage().empty());
    ASSERT_EQ(list.Count(), 4);
    list.SetSelected(1, true);
    list.SetSelected(3, true);
    list.SetFocused(0);
    nav.MoveFocusAmongSelected(1);
    // Counting starts from the first selected row, 1, so one step forward lands on 3.
    EXPECT_EQ(list.Focused(), 3) << "from the first selected entry when the focused one is not selected";
    port.messages.clear();
    nav.MoveFocusAmongSelected(1);
    // From 3 a forward step wraps to 1 and says so in an alert; the plain step 1 to 3 says
    // nothing.
    EXPECT_EQ(list.Focused(), 1);
    EXPECT_TRUE(Said("Cursor warped round the pane", true));
    port.messages.clear();
    nav.MoveFocusAmongSelected(1);
    EXPECT_EQ(list.Focused(), 3);
    EXPECT_TRUE(port.messages.empty());
    nav.MoveFocusAmongSelected(-1);
    nav.MoveFocusAmongSelected(-1);
    // Backwards: 3 to 1 quietly, then 1 wraps to 3 with the alert.
    EXPECT_EQ(list.Focused(), 3);
    EXPECT_TRUE(Said("Cursor warped round the pane", true));
}

// RecycleBin opens trash: and Documents opens the user's documents folder. Missing folders give an
// alert; StartupMenu resolves once ConfigHome/autostart exists.
TEST_F(PaneNavigatorTest, SpecialFolders) {
    PaneNavigator& nav = left->Navigator();
    ASSERT_TRUE(nav.BrowseToText(root));
    nav.OpenSpecialFolder(SpecialFolder::RecycleBin);
    EXPECT_EQ(left->Folder()->Location(), "trash:");
    nav.OpenSpecialFolder(SpecialFolder::Documents);
    EXPECT_EQ(Path(*left), UserDirectories::Documents());
    for (SpecialFolder missing : {SpecialFolder::ControlPanel, SpecialFolder::StartupMenu}) {
        port.messages.clear();
        nav.OpenSpecialFolder(missing);
        EXPECT_TRUE(Said("Where is that special folder then?", true));
    }
    std::filesystem::create_directories(UserDirectories::ConfigHome() + "/autostart");
    nav.OpenSpecialFolder(SpecialFolder::StartupMenu);
    EXPECT_EQ(Path(*left), UserDirectories::ConfigHome() + "/autostart");
}
