/*
 * Tests NewItemCreator, which makes a new empty file or folder under the first free name and adds
 * it to a pane. The static helpers for names, failure texts and exclusive creation are checked on
 * their own. The pane tests use a fixture whose helper creates an item and confirms it is focused
 * and unselected, with the watcher paused. Other tests show that names are taken by any kind of
 * entry, that the new item shows despite a filter, and that a vanished folder reports an alert and
 * adds nothing.
 */
#include "PaneTestBench.h"
#include "fileops/NewItemCreator.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "FakePaneHost.h"
#include "FileOperationTestSupport.h"
#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "shell/IniSettingsStore.h"
#include "shell/ShellNamespace.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;

// Index 1 adds no number, and from 2 on the number follows the base name directly: 2 gives "New
// File2.txt" and 10 gives "New File10.txt".
TEST(NewItemNamesTest, CandidatesCountFromTwoWithoutABlank) {
    EXPECT_EQ(NewItemCreator::CandidateName(false, 1), "New File.txt");
    EXPECT_EQ(NewItemCreator::CandidateName(false, 2), "New File2.txt");
    EXPECT_EQ(NewItemCreator::CandidateName(false, 10), "New File10.txt");
    EXPECT_EQ(NewItemCreator::CandidateName(true, 1), "New Folder");
    EXPECT_EQ(NewItemCreator::CandidateName(true, 3), "New Folder3");
    EXPECT_EQ(NewItemCreator::FailureText(false), "New file creation request has beed declined");
    EXPECT_EQ(NewItemCreator::FailureText(true), "New folder creation request has beed declined");
}

class NewItemCreatorTest : public ::testing::Test, protected testing_support::PaneTestBench {
protected:
    void SetUp() override {
        folder_ = testing_support::CurrentTestRoot() + "/f";
        MakeFolder(folder_);
        general.Load(store);
        pane_ = std::make_unique<Pane>(0, Services());
        host.first = pane_.get();
        pane_->ReadFolder(folder_);
        port.messages.clear();
    }
    // Create returns the new pane item, or null on failure. The helper checks that the item holds
    // the focus with nothing selected, and that the watcher was left paused. It then turns the
    // watcher back on so the next Create starts from the normal state.
    std::string Created(bool folder) {
        PaneItem* item = NewItemCreator::Create(*pane_, folder);
        if (!item) return "<failed>";
        const PaneList& list = pane_->List();
        EXPECT_EQ(list.At(list.Focused()), item);
        EXPECT_EQ(list.SelectedCount(), 0);
        if (FolderWatcher* watcher = pane_->Folder()->Watcher()) {
            EXPECT_FALSE(watcher->NotificationsEnabled()) << "paused until the rename ends";
            watcher->SetNotificationsEnabled(true);
        }
        return item->name;
    }

    std::string folder_;
    std::unique_ptr<Pane> pane_;
};

// The second file skips the taken "New File.txt". Files are created regular and 0 bytes long,
// folders as real directories, and the pane's item knows it is a folder.
TEST_F(NewItemCreatorTest, FilesAndFoldersTakeTheFirstFreeName) {
    EXPECT_EQ(Created(false), "New File.txt");
    EXPECT_EQ(Created(false), "New File2.txt");
    EXPECT_EQ(Created(true), "New Folder");
    struct stat status;
    ASSERT_EQ(::stat((folder_ + "/New File2.txt").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_size, 0);
    ASSERT_EQ(::stat((folder_ + "/New Folder").c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_TRUE(pane_->Folder()->FindByName("New Folder")->IsFolder());
    EXPECT_TRUE(port.messages.empty());
}

// A file at the folder's name, a folder at the file's name and a dangling symbolic link all count
// as taken. CreateExclusive returns EEXIST for each and never creates the link's target.
TEST_F(NewItemCreatorTest, ANameTakenByAnyKindOfItemIsSkipped) {
    WriteBytes(folder_ + "/New Folder", "a file, not a folder");
    MakeFolder(folder_ + "/New File.txt");
    ASSERT_EQ(::symlink("/nowhere", (folder_ + "/New File2.txt").c_str()), 0);  // dangling, still taken
    EXPECT_EQ(NewItemCreator::FirstFreeName(folder_, true), "New Folder2");
    EXPECT_EQ(NewItemCreator::FirstFreeName(folder_, false), "New File3.txt");
    EXPECT_EQ(NewItemCreator::CreateExclusive(folder_ + "/New Folder", false), EEXIST);
    EXPECT_EQ(NewItemCreator::CreateExclusive(folder_ + "/New File.txt", true), EEXIST);
    EXPECT_EQ(NewItemCreator::CreateExclusive(folder_ + "/New File2.txt", false), EEXIST) << "never through a link";
    EXPECT_FALSE(Exists("/nowhere"));
    EXPECT_EQ(ReadBytes(folder_ + "/New Folder"), "a file, not a folder");
}

// "*.doc" would hide "New File.txt", yet the new item is added to the list and focused anyway.
TEST_F(NewItemCreatorTest, TheNewEntryShowsWhateverTheFilter) {
    pane_->ApplyFilter("*.doc");
    int before = pane_->List().Count();
    EXPECT_EQ(Created(false), "New File.txt");
    EXPECT_EQ(pane_->List().Count(), before + 1);
    EXPECT_EQ(pane_->List().At(pane_->List().Focused())->name, "New File.txt");
}

// Once the folder is gone, both kinds fail with an alert naming the kind, and the list keeps its
// count. Created returns before touching the watcher on failure, so the last check shows that
// Create itself left notifications on.
TEST_F(NewItemCreatorTest, AFolderThatIsGoneReportsAndAddsNothing) {
    ASSERT_EQ(::rmdir(folder_.c_str()), 0);
    int before = pane_->List().Count();
    EXPECT_EQ(Created(true), "<failed>");
    EXPECT_EQ(port.LastMessage(), "New folder creation request has beed declined");
    EXPECT_TRUE(port.messages.back().alert);
    EXPECT_EQ(Created(false), "<failed>");
    EXPECT_EQ(port.LastMessage(), "New file creation request has beed declined");
    EXPECT_EQ(pane_->List().Count(), before);
    if (FolderWatcher* watcher = pane_->Folder()->Watcher()) {
        EXPECT_TRUE(watcher->NotificationsEnabled());
    }
}

}  // namespace
}  // namespace quorvane
