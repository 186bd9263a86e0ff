// A pane inside archives: Return enters an archive file, typed and history
// locations through it bind, Parent goes back with the archive focused, and
// its files open, view and compare through temporary copies capped by
// nMaxExtractSize.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileOperationTestSupport.h"
#include "PaneTestBench.h"
#include "TemporaryHome.h"
#include "TestArchives.h"
#include "panes/Pane.h"
#include "panes/TemporaryCopy.h"

using namespace quorvane;

namespace {

using testing_support::TestArchiveKind;

class ArchiveNavigationTest : public ::testing::Test, protected testing_support::PaneTestBench {
protected:
    void SetUp() override {
        root = testing_support::CurrentTestRoot() + "/work";
        quorvane::testing::MakeFolder(root);
        quorvane::testing::WriteBytes(root + "/plain.txt", "not an archive");
        archive = root + "/src.zip";
        testing_support::WriteTestArchive(archive, TestArchiveKind::Zip,
                                          {{"docs/readme.txt", "read me"},
                                           {"docs/big.bin", std::string(5000, 'b')},
                                           {"main.c", "int main;"}});
        general.Load(store);
        shared.navigation.launch = [this](const std::string& path) { launched.push_back(path); };
        pane = MakePane(0);
        other = MakePane(1);
    }
    static std::string Focused(const Pane& pane) {
        int row = pane.List().Focused();
        return row >= 0 ? pane.List().At(row)->name : "";
    }
    static std::vector<std::string> Names(const Pane& pane) {
        std::vector<std::string> names;
        for (int row = 0; row < pane.List().Count(); ++row) names.push_back(pane.List().At(row)->name);
        std::sort(names.begin(), names.end());
        return names;
    }
    bool Said(const std::string& text) const {
        for (const auto& message : port.messages)
            if (message.text == text) return true;
        return false;
    }

    std::string root, archive;
    std::vector<std::string> launched;
    std::unique_ptr<Pane> pane, other;
};

TEST_F(ArchiveNavigationTest, ReturnEntersAnArchiveAndParentLeavesItFocused) {
    PaneNavigator& nav = pane->Navigator();
    ASSERT_TRUE(nav.BrowseToText(root));
    EXPECT_EQ(Names(*pane), (std::vector<std::string>{"plain.txt", "src.zip"}));  // the archive is a file here
    ASSERT_TRUE(pane->FocusItemByName("plain.txt", false));
    nav.OpenItem(true, *pane);
    EXPECT_EQ(launched, std::vector<std::string>{root + "/plain.txt"});  // other files still launch

    ASSERT_TRUE(pane->FocusItemByName("src.zip", false));
    nav.OpenItem(true, *pane);
    ASSERT_TRUE(pane->ShowsArchive());
    EXPECT_EQ(pane->Folder()->Location(), archive);
    EXPECT_EQ(pane->Folder()->Kind(), FolderKind::ShellExtensionFolder);
    EXPECT_EQ(Names(*pane), (std::vector<std::string>{"docs", "main.c"}));
    ASSERT_TRUE(pane->FocusItemByName("docs", false));
    nav.OpenItem(true, *pane);
    EXPECT_EQ(pane->Folder()->Location(), archive + "/docs");

    nav.GoToParent();
    EXPECT_EQ(pane->Folder()->Location(), archive);
    EXPECT_EQ(Focused(*pane), "docs");
    nav.GoToParent();
    EXPECT_EQ(pane->Folder()->Location(), root);
    EXPECT_EQ(Focused(*pane), "src.zip");

    // Forward passes through the archive's folders again.
    nav.GoToNext();
    EXPECT_EQ(pane->Folder()->Location(), archive);
    nav.GoToNext();
    EXPECT_EQ(pane->Folder()->Location(), archive + "/docs");
}

TEST_F(ArchiveNavigationTest, TypedLocationsThroughAnArchiveBind) {
    PaneNavigator& nav = pane->Navigator();
    ASSERT_TRUE(nav.BrowseToText(archive + "/docs/"));
    EXPECT_EQ(pane->Folder()->Location(), archive + "/docs");
    // An item inside: its folder with the item focused.
    ASSERT_TRUE(nav.BrowseToText(archive + "/docs/readme.txt"));
    EXPECT_EQ(pane->Folder()->Location(), archive + "/docs");
    EXPECT_EQ(Focused(*pane), "readme.txt");
    // The archive file itself typed is shown in its folder, as any file.
    ASSERT_TRUE(nav.BrowseToText(archive));
    EXPECT_EQ(pane->Folder()->Location(), root);
    EXPECT_EQ(Focused(*pane), "src.zip");
    EXPECT_FALSE(nav.BrowseToText(archive + "/nothing"));
    ASSERT_TRUE(nav.BrowseToText(archive + "/"));  // with a slash after it, it is entered
    EXPECT_EQ(pane->Folder()->Location(), archive);
    ASSERT_TRUE(nav.BrowseToText(archive + "/docs/*.txt"));
    EXPECT_EQ(Names(*pane), (std::vector<std::string>{"readme.txt"}));
    // A bookmark can hold a folder inside an archive.
    ASSERT_TRUE(nav.BrowseToText(archive + "/docs"));
    nav.SetBookmark(3);
    ASSERT_TRUE(nav.BrowseToText(root + "/*"));
    nav.GoToBookmark(3);
    EXPECT_EQ(pane->Folder()->Location(), archive + "/docs");
}

TEST_F(ArchiveNavigationTest, MembersOpenThroughTemporaryCopiesUpToTheSizeLimit) {
    general.nMaxExtractSize = 1000;
    ASSERT_TRUE(pane->Navigator().BrowseToText(archive + "/docs"));
    ASSERT_TRUE(pane->FocusItemByName("readme.txt", false));
    pane->Navigator().OpenItem(true, *pane);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_NE(launched[0].find("/QuorvaneTMP_"), std::string::npos);
    EXPECT_EQ(launched[0].substr(launched[0].rfind('_')), "_readme.txt");
    EXPECT_EQ(quorvane::testing::ReadBytes(launched[0]), "read me");

    // Larger than nMaxExtractSize: no copy, and that is said.
    ASSERT_TRUE(pane->FocusItemByName("big.bin", false));
    pane->Navigator().OpenItem(true, *pane);
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_TRUE(Said("This item don't do that kind of things"));

    // The copy goes with the folder when the pane leaves the archive.
    std::string copy = launched[0];
    ASSERT_TRUE(pane->Navigator().BrowseToText(root));
    EXPECT_FALSE(quorvane::testing::Exists(copy));
}

}  // namespace
