// The pane's sort order, visual filter and typed locations, on real folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PaneTestBench.h"
#include "FakePaneHost.h"
#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "panes/Pane.h"
#include "shell/IniSettingsStore.h"
#include "shell/ShellNamespace.h"

using namespace quorvane;

namespace {

// Fixture that builds a real folder under the current test root and makes panes on it; `host`,
// `store`, `general`, `port` and `Services()` come from the bench.
class PaneSortFilter : public ::testing::Test, protected testing_support::PaneTestBench {
protected:
    // The four files have sizes x.bak 0, a.cpp 1, c.TXT 2 and b.txt 3, so size order differs from
    // both name and type order. The general settings are loaded from the store before any pane is
    // made.
    void SetUp() override {
        root = testing_support::CurrentTestRoot() + "/work";
        std::filesystem::create_directories(root + "/sub");
        Make("b.txt", "123");
        Make("a.cpp", "1");
        Make("c.TXT", "12");
        Make("x.bak", "");
        general.Load(store);
    }
    // Truncates and rewrites an existing file, which the refresh test uses to change a.cpp after
    // the first read.
    void Make(const std::string& name, const std::string& contents) { std::ofstream(root + "/" + name) << contents; }
    // The returned pointer owns the pane while the host's first or second slot only holds the raw
    // address, so the pane must stay alive for as long as the host is used through it.
    std::unique_ptr<Pane> MakePane(int index) {
        auto pane = std::make_unique<Pane>(index, Services());
        (index == 0 ? host.first : host.second) = pane.get();
        return pane;
    }
    // Names in the list's current row order, which reflects both sorting and filtering.
    static std::vector<std::string> Order(const Pane& pane) {
        std::vector<std::string> names;
        for (PaneItem* item : pane.List().Entries()) names.push_back(item->name);
        return names;
    }

    std::string root;
};

}  // namespace

// The default order puts the folder first, then files by extension with the case of the extension
// ignored (b.txt before c.TXT). Sorting by size keeps the folder first and runs 0, 1, 2, 3 bytes.
// Toggling the direction reverses the whole list, folder included.
TEST_F(PaneSortFilter, ListsInTypeOrderByDefaultAndResortsOnCommand) {
    auto pane = MakePane(0);
    pane->ReadFolder(root);
    EXPECT_EQ(Order(*pane), (std::vector<std::string>{"sub", "x.bak", "a.cpp", "b.txt", "c.TXT"}));
    pane->SetSortKey(SortKey::Size);
    EXPECT_EQ(Order(*pane), (std::vector<std::string>{"sub", "x.bak", "a.cpp", "c.TXT", "b.txt"}));
    pane->ToggleAscending();
    EXPECT_EQ(Order(*pane), (std::vector<std::string>{"b.txt", "c.TXT", "a.cpp", "x.bak", "sub"}));
    // b.txt, c.TXT, ... already runs up by name: the click sorts by name descending.
    pane->HeaderClicked(0);
    // Descending by name also moves the folder to the end.
    EXPECT_FALSE(pane->SortAscending());
    EXPECT_EQ(Order(*pane), (std::vector<std::string>{"x.bak", "c.TXT", "b.txt", "a.cpp", "sub"}));
    pane->HeaderClicked(0);
    EXPECT_TRUE(pane->SortAscending()) << "a second click on the same header reverses";
    EXPECT_EQ(Order(*pane), (std::vector<std::string>{"sub", "a.cpp", "b.txt", "c.TXT", "x.bak"}));
}

// The filter text is trimmed and its empty pieces dropped. Only the two .txt files stay listed
// beside the folder, but ShownTotal still counts all five entries. The address bar shows the
// folder with the filter appended.
TEST_F(PaneSortFilter, FilterHidesFilesButNeverFoldersAndShowsInTheAddress) {
    auto pane = MakePane(0);
    pane->ReadFolder(root);
    pane->ApplyFilter(" *.txt , ");
    EXPECT_EQ(pane->FilterText(), "*.txt");
    EXPECT_EQ(Order(*pane), (std::vector<std::string>{"sub", "b.txt", "c.TXT"}));
    EXPECT_EQ(pane->ShownTotal(), 5u);
    EXPECT_EQ(host.address, root + "/*.txt");

    // The quick toggle switches to "*" and back again to the filter it replaced.
    pane->QuickToggleFilter();
    EXPECT_EQ(pane->FilterText(), "*");
    EXPECT_EQ(pane->List().Count(), 5);
    pane->QuickToggleFilter();
    EXPECT_EQ(pane->FilterText(), "*.txt");

    // A filter with no patterns is refused with a message, and the filter in force is kept.
    pane->ApplyFilter(" , ");
    EXPECT_EQ(port.LastMessage(), "The CPU cannot make any sense of the last input");
    EXPECT_EQ(pane->FilterText(), "*.txt");
}

// With no filter to return to, the toggle only reports this and the filter stays "*".
TEST_F(PaneSortFilter, QuickToggleWithoutAnEarlierFilterSaysSo) {
    auto pane = MakePane(0);
    pane->ReadFolder(root);
    pane->QuickToggleFilter();
    EXPECT_EQ(port.LastMessage(), "No visual filter has been defined earlier.");
    EXPECT_EQ(pane->FilterText(), "*");
}

// After the refresh, a.cpp (changed) and new.log (new) are both marked hidden instead of being
// listed. c.TXT stays out through "-c*", which shows that exclusions also ignore case.
TEST_F(PaneSortFilter, RefreshKeepsAFilteredOutChangeHiddenAndFiltersArrivals) {
    auto pane = MakePane(0);
    pane->ReadFolder(root);
    pane->ApplyFilter("*.txt,-c*");
    Make("a.cpp", "changed and longer");
    Make("new.txt", "n");
    Make("new.log", "n");
    ASSERT_TRUE(pane->RefreshFolder(true, nullptr));
    EXPECT_EQ(Order(*pane), (std::vector<std::string>{"sub", "b.txt", "new.txt"}));
    EXPECT_EQ(pane->Folder()->FindByName("a.cpp")->viewState, ItemViewState::Hidden);
    EXPECT_EQ(pane->Folder()->FindByName("new.log")->viewState, ItemViewState::Hidden);
}

// A relative location with a filter in its last element opens the folder and applies the filter
// there. A bare "*" clears the filter in the current folder, and ".." goes up. A wildcard in a
// folder element is refused, and the folder does not change.
TEST_F(PaneSortFilter, TypedLocationsReadFoldersApplyFiltersOrAreRejected) {
    auto pane = MakePane(0);
    pane->ReadFolder(root);
    Make("sub/inner.txt", "i");
    Make("sub/inner.c", "i");
    pane->OpenTypedLocation("sub/*.txt");
    EXPECT_EQ(pane->Folder()->Path(), root + "/sub");
    EXPECT_EQ(Order(*pane), (std::vector<std::string>{"inner.txt"}));
    pane->OpenTypedLocation("*");
    EXPECT_EQ(pane->List().Count(), 2);
    pane->OpenTypedLocation("..");
    EXPECT_EQ(pane->Folder()->Path(), root);
    pane->OpenTypedLocation("s*b/*.txt");
    EXPECT_EQ(port.LastMessage(), "The CPU cannot make any sense of the last input");
    EXPECT_EQ(pane->Folder()->Path(), root);
    pane->OpenTypedLocation("~");
    // "~" leads to whatever HOME holds at the time the test runs.
    EXPECT_EQ(pane->Folder()->Path(), std::string(getenv("HOME")));
}

// The inner block destroys both panes before the store is read for the left pane's keys. The right
// pane's bLameMessages entry is written as soon as the second pane is made.
TEST_F(PaneSortFilter, FilterAndSortAreStoredAndTheSecondPaneWritesThePersonalitySwitch) {
    {
        auto pane = MakePane(0);
        pane->ReadFolder(root);
        pane->ApplyFilter("*.txt");
        pane->SetSortKey(SortKey::Date);
        auto second = MakePane(1);
        EXPECT_EQ(store.ReadSettingInt("Right Pane Settings", "bLameMessages", -1), 0);
    }
    EXPECT_EQ(store.ReadSettingString("Left Pane Settings", "szDisplayFilter", ""), "*.txt");
    EXPECT_EQ(store.ReadSettingInt("Left Pane Settings", "nSortBy", 0), 32780);
    EXPECT_EQ(store.ReadSettingString("Visual Filter History", "0", ""), "*.txt");

    store.WriteSettingString("Left Pane Settings", "szDisplayFilter", " , ");
    // A stored filter with no patterns falls back to "*" when a new pane reads its settings.
    auto pane = MakePane(0);
    EXPECT_EQ(pane->FilterText(), "*");
}

// The "computer:" listing ignores both the sort key and the direction, and it has no free-space
// text.
TEST_F(PaneSortFilter, ComputerFolderKeepsTheNamespaceOrder) {
    auto pane = MakePane(0);
    ASSERT_NE(pane->ReadFolder("computer:"), ReadResult::Failed);
    std::vector<std::string> before = Order(*pane);
    pane->SetSortKey(SortKey::Name);
    pane->ToggleAscending();
    EXPECT_EQ(Order(*pane), before);
    EXPECT_EQ(pane->FreeSpaceText(), "");
}
