// Paste hard link on a pane: the status texts around the run, the result
// messages with their beep, the refresh that shows the new links, and the
// refusal where the pane shows no file-system folder or no file list came.
#include "fileops/PasteHardLink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "FileOperationTestSupport.h"
#include "PaneTestBench.h"
#include "TemporaryHome.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;

class PasteHardLinkTest : public ::testing::Test, protected testing_support::PaneTestBench {
protected:
    // source holds the file to link, and folder is the empty target the pane shows. The messages
    // from reading the folder are cleared, so Shown() sees only the command's texts.
    void SetUp() override {
        source = testing_support::CurrentTestRoot() + "/source";
        folder = testing_support::CurrentTestRoot() + "/folder";
        MakeFolder(source);
        MakeFolder(folder);
        WriteBytes(source + "/a.txt", "a");
        general.Load(store);
        pane = MakePane(0);
        pane->ReadFolder(folder);
        port.messages.clear();
    }
    // Marks alert messages with " [beep]", so one vector comparison checks both the text and
    // whether it beeped.
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const auto& message : port.messages) texts.push_back(message.text + (message.alert ? " [beep]" : ""));
        return texts;
    }

    std::string source, folder;
    std::unique_ptr<Pane> pane;
};

// A good run shows the linking text and then the empty idle text, with no beep. waitDepth 0 means
// every wait-cursor begin was matched by an end. The target's st_nlink of 2 proves it shares the
// source's inode.
TEST_F(PasteHardLinkTest, LinksShowInThePaneAndTheStatusTextReturnsToIdle) {
    PasteHardLink(*pane, std::vector<std::string>{source + "/a.txt"});
    EXPECT_EQ(Shown(), (std::vector<std::string>{kHardLinkingMessage, ""}));
    EXPECT_TRUE(pane->Folder()->FindByName("a.txt")) << "the pane was refreshed";
    EXPECT_EQ(port.waitDepth, 0);
    EXPECT_GT(port.waitCursorBegins, 0);
    struct stat linked;
    ASSERT_EQ(::stat((folder + "/a.txt").c_str(), &linked), 0);
    EXPECT_EQ(linked.st_nlink, 2u);
}

// Each case shows the pane a location, clears messages and runs the command. nullopt stands for no
// file list. "Its own folder" targets the source folder itself. "Within itself" links the source
// folder into its own inner subfolder.
TEST_F(PasteHardLinkTest, RefusalsAndFailuresAreShownWithABeep) {
    MakeFolder(source + "/inner");
    struct Case {
        const char* what;
        std::optional<std::vector<std::string>> paths;
        std::string location;
        std::string message;
    } cases[] = {
        {"no file list", std::nullopt, folder, "Hard link sources (& target) must be filesystem items"},
        {"a virtual folder", std::vector<std::string>{source + "/a.txt"}, "computer:",
         "Hard link sources (& target) must be filesystem items"},
        {"its own folder", std::vector<std::string>{source + "/a.txt"}, source,
         "Can't hard link an item in its original folder"},
        {"within itself", std::vector<std::string>{source}, source + "/inner", "Can't place a folder link within (below) itself"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(pane->ReadFolder(c.location), ReadResult::Failed) << c.what;
        port.messages.clear();
        PasteHardLink(*pane, c.paths);
        EXPECT_EQ(Shown(), (std::vector<std::string>{kHardLinkingMessage, c.message + " [beep]"})) << c.what;
    }
}

// a.txt already exists in the target, so the overwrite question comes up. NoToAll keeps "old" and
// also skips b.txt, and the run ends on the idle text without a beep.
TEST_F(PasteHardLinkTest, NoToAllEndsQuietly) {
    WriteBytes(folder + "/a.txt", "old");
    WriteBytes(source + "/b.txt", "b");
    port.answers = {Answer::NoToAll};
    PasteHardLink(*pane, std::vector<std::string>{source + "/a.txt", source + "/b.txt"});
    EXPECT_EQ(Shown(), (std::vector<std::string>{kHardLinkingMessage, ""}));
    EXPECT_EQ(ReadBytes(folder + "/a.txt"), "old");
    EXPECT_FALSE(Exists(folder + "/b.txt"));
}

}  // namespace
}  // namespace quorvane
