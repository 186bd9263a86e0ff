// F3 and F4 from a pane: which items go to the editor, the question before
// more than ten, folders passed over, and the messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PaneTestBench.h"
#include "FakePaneHost.h"
#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "fileops/ViewEditLauncher.h"
#include "panes/Pane.h"
#include "shell/IniSettingsStore.h"
#include "shell/ShellNamespace.h"

using namespace quorvane;
using testing_support::CurrentTestRoot;

namespace {

// Fixture with one pane on a folder of twelve files, f10.txt to f21.txt, and a folder sub. The
// pane is the host's first pane, and messages from reading the folder are cleared.
class ViewEditFixture : public ::testing::Test, protected testing_support::PaneTestBench {
protected:
    void SetUp() override {
        root = CurrentTestRoot() + "/files";
        std::filesystem::create_directories(root + "/sub");
        for (int i = 0; i < 12; ++i) std::ofstream(root + "/f" + std::to_string(10 + i) + ".txt") << "text";
        general.Load(store);
        pane = std::make_unique<Pane>(0, Services());
        host.first = pane.get();
        ASSERT_EQ(pane->ReadFolder(root), ReadResult::Read);
        port.messages.clear();
    }
    void TearDown() override { pane.reset(); }

    // Finds the row of a listed name by linear search and gives -1 when the name is absent.
    int Row(const std::string& name) const {
        for (int row = 0; row < pane->List().Count(); ++row)
            if (pane->List().At(row)->name == name) return row;
        return -1;
    }
    // The path function gives f21.txt no path, standing for an item with no file behind it. The
    // opener only records each path with its view flag, so nothing is launched.
    void Run(bool viewFlag) {
        ViewEditLauncher::Run(*pane, viewFlag,
                             [this](PaneItem& item) { return item.name == "f21.txt" ? std::string() : root + "/" + item.name; },
                             [this](const std::string& path, bool view) { opened.emplace_back(path, view); });
    }

    std::string root;
    std::unique_ptr<Pane> pane;
    std::vector<std::pair<std::string, bool>> opened;
};

}  // namespace

TEST_F(ViewEditFixture, NothingSelectedViewsTheFocusedFile) {
    // Nothing is selected, so the focused item is used.
    pane->List().SetFocused(Row("f12.txt"));
    Run(true);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(root + "/f12.txt", true));
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(ViewEditFixture, AFocusedFolderNeedsAFileObject) {
    pane->List().SetFocused(Row("sub"));
    Run(false);
    EXPECT_TRUE(opened.empty());
    ASSERT_FALSE(port.messages.empty());
    EXPECT_EQ(port.messages.back().text, kRequiresFileText);
    EXPECT_TRUE(port.messages.back().alert);
}

TEST_F(ViewEditFixture, TenSelectedOpenWithoutAskingAndFoldersArePassedOver) {
    // f10 to f18 plus sub make ten selected items, and no question is asked. sub is passed over,
    // leaving nine files opened, the first of them f10.txt.
    for (int i = 10; i < 19; ++i) pane->List().SetSelected(Row("f" + std::to_string(i) + ".txt"), true);
    pane->List().SetSelected(Row("sub"), true);
    Run(false);
    EXPECT_TRUE(port.questions.empty());
    ASSERT_EQ(opened.size(), 9u);
    EXPECT_EQ(opened[0], std::make_pair(root + "/f10.txt", false));
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(ViewEditFixture, ElevenSelectedAskFirstAndNoEndsTheCommand) {
    // f10 to f20 make eleven files, and the queued No ends the command before anything opens.
    for (int i = 10; i < 21; ++i) pane->List().SetSelected(Row("f" + std::to_string(i) + ".txt"), true);
    port.answers.push_back(Answer::No);
    Run(false);
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_EQ(port.questions[0].text, "Are you sure you want to edit all these files?");
    EXPECT_TRUE(opened.empty());

    // The selection is kept, so the second run asks again, this time in the view wording. Yes then
    // opens all eleven for viewing.
    port.answers.push_back(Answer::Yes);
    Run(true);
    EXPECT_EQ(port.questions.back().text, "Are you sure you want to view all these files?");
    EXPECT_EQ(opened.size(), 11u);
    EXPECT_TRUE(opened[0].second);
}

TEST_F(ViewEditFixture, AnItemWithoutAFilePathIsTooLargeToBeViewed) {
    pane->List().SetSelected(Row("f21.txt"), true);
    pane->List().SetSelected(Row("f20.txt"), true);
    // The empty path of f21.txt gives one too-large message, while f20.txt still opens.
    Run(true);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, root + "/f20.txt");
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, kTooLargeToViewText);
}
