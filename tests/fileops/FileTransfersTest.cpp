/*
 * Tests the FileTransfers copy, move, delete and restore commands between two real panes over
 * temporary folders, plus the dialog's target-folder check. The fixture fills a left folder with
 * three files and opens it in pane 0, with an empty right folder in pane 1. Each test selects
 * names, calls a command and checks what ended up on disk, in each pane's list and selection, in
 * the runner's recorded requests and in the port's messages. A transfer that goes through the
 * dialog calls a chooser built by Choose, which records the TargetRequest it receives and returns
 * a fixed answer.
 */
#include "PaneTestBench.h"
#include "fileops/FileTransfers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FakePaneHost.h"
#include "FileOperationTestSupport.h"
#include "ScriptedUserPort.h"
#include "TemporaryHome.h"
#include "fileops/OperationFolders.h"
#include "fileops/TargetFolderCheck.h"
#include "shell/IniSettingsStore.h"
#include "shell/ShellNamespace.h"
#include "shell/TrashDirectory.h"
#include "shell/UserDirectories.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;

class FileTransfersTest : public ::testing::Test, protected testing_support::PaneTestBench {
protected:
    // Both folders must exist and hold their files before the panes read them, or the panes would
    // list nothing. The messages are cleared last so that tests see only what their own commands
    // report.
    void SetUp() override {
        left_ = testing_support::CurrentTestRoot() + "/left";
        right_ = testing_support::CurrentTestRoot() + "/right";
        MakeFolder(left_);
        MakeFolder(right_);
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) WriteBytes(left_ + "/" + name, name);
        general.Load(store);
        first_ = MakePane(0, left_);
        second_ = MakePane(1, right_);
        port.messages.clear();
    }
    // The pane is registered in the host slot that matches its index (0 goes to host.first,
    // anything else to host.second) before it reads its folder. The fixture keeps ownership
    // through the returned pointer.
    std::unique_ptr<Pane> MakePane(int index, const std::string& folder) {
        auto pane = std::make_unique<Pane>(index, Services());
        (index == 0 ? host.first : host.second) = pane.get();
        pane->ReadFolder(folder);
        return pane;
    }
    // The old selection is cleared first, then every row whose name appears in names is marked.
    // Names with no row are ignored, so a test can list items the pane does not show.
    static void Select(Pane& pane, const std::vector<std::string>& names) {
        PaneList& list = pane.List();
        list.ClearSelection();
        for (int row = 0; row < list.Count(); ++row)
            for (const std::string& name : names)
                if (list.At(row)->name == name) list.SetSelected(row, true);
    }
    // Sorted so that comparisons do not depend on the order of rows in the list.
    static std::vector<std::string> Selected(const Pane& pane) {
        std::vector<std::string> names;
        for (const PaneItem* item : pane.List().SelectedItems()) names.push_back(item->name);
        std::sort(names.begin(), names.end());
        return names;
    }
    FileTransfers::TargetChooser Choose(std::optional<std::string> answer) {
        return [this, answer](const TargetRequest& request) {
            targetRequests_.push_back(request);
            return answer;
        };
    }

    std::string left_, right_;
    std::unique_ptr<Pane> first_, second_;
    RecordingRunner runner_;
    // The base class is built before any member and runner_ is declared above this line, so port,
    // general and runner_ all exist when commands_ is constructed from them.
    FileTransfers commands_{port, general, runner_};
    std::vector<TargetRequest> targetRequests_;
};

// Through the dialog, the request carries the other pane's folder as the default, the source
// folder, and isMove false. Afterwards only the arrived copies are selected, and only in the
// target pane.
TEST_F(FileTransfersTest, CopySelectsWhatArrivedAndDeselectsTheOriginals) {
    Select(*first_, {"a.txt", "b.txt"});
    OperationFolders folders = commands_.CopyOrMove(*first_, *second_, Transfer::Copy, false, Choose(right_));
    ASSERT_EQ(targetRequests_.size(), 1u);
    EXPECT_EQ(targetRequests_[0].defaultTarget, right_);
    EXPECT_EQ(targetRequests_[0].sourceFolder, left_);
    EXPECT_FALSE(targetRequests_[0].isMove);
    EXPECT_EQ(NamesIn(right_), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(Selected(*second_), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_TRUE(Selected(*first_).empty());
    EXPECT_EQ(folders.done, Transfer::Copy);
    EXPECT_EQ(folders.source, left_);
    EXPECT_EQ(folders.target, right_);
    EXPECT_TRUE(port.messages.empty());
    // The watchers report again afterwards.
    for (Pane* pane : {first_.get(), second_.get()})
        if (FolderWatcher* watcher = pane->Folder()->Watcher()) {
            // The watcher is checked only when the folder has one; it must be reporting again
            // after the transfer.
            EXPECT_TRUE(watcher->NotificationsEnabled());
        }
}

// The fourth argument true is the direct path with no dialog. With bAskConfirmation at 0, the
// runner's request carries askConfirmation false. The existing right/a.txt ("old") is then
// replaced without any overwrite question.
TEST_F(FileTransfersTest, MoveEmptiesTheSourceAndHonoursTheConfirmationSetting) {
    WriteBytes(right_ + "/a.txt", "old");
    general.bAskConfirmation = 0;
    Select(*first_, {"a.txt"});
    commands_.CopyOrMove(*first_, *second_, Transfer::Move, true, Choose(std::nullopt));
    EXPECT_TRUE(targetRequests_.empty());  // direct: no dialog
    EXPECT_FALSE(runner_.requests.at(0).askConfirmation);
    EXPECT_EQ(ReadBytes(right_ + "/a.txt"), "a.txt");
    EXPECT_EQ(NamesIn(left_), (std::vector<std::string>{"b.txt", "c.txt"}));
    EXPECT_TRUE(runner_.listener.overwriteQuestions.empty());
}

// The calls run in sequence on shared state, and each one sets up the next. A cancelled dialog is
// silent. A chosen folder that does not exist gives kCannotBind. Once both panes show left_, a
// direct move is refused with an alert and reaches no runner request.
TEST_F(FileTransfersTest, RefusalsAndTheirMessages) {
    Select(*first_, {"a.txt"});
    commands_.CopyOrMove(*first_, *second_, Transfer::Copy, false, Choose(std::nullopt));  // Cancel
    EXPECT_TRUE(port.messages.empty());
    commands_.CopyOrMove(*first_, *second_, Transfer::Copy, false, Choose(left_ + "/gone"));
    EXPECT_EQ(port.LastMessage(), FileTransfers::kCannotBind);
    second_->ReadFolder(left_);
    commands_.CopyOrMove(*first_, *second_, Transfer::Move, true, Choose(std::nullopt));
    EXPECT_EQ(port.LastMessage(), FileTransfers::kMoveNeedsOtherFolder);
    EXPECT_TRUE(port.messages.back().alert);
    EXPECT_TRUE(runner_.requests.empty());
    // A direct copy into the same folder makes a copy under a new name.
    commands_.CopyOrMove(*first_, *second_, Transfer::Copy, true, Choose(std::nullopt));
    EXPECT_TRUE(runner_.requests.at(0).renameOnCollision);
    EXPECT_EQ(ReadBytes(left_ + "/a (copy).txt"), "a.txt");
    // Both the original and the renamed copy end up selected, and the sorted order puts "a
    // (copy).txt" before "a.txt".
    EXPECT_EQ(Selected(*first_), (std::vector<std::string>{"a (copy).txt", "a.txt"}));
    // Nothing selected in a virtual folder: nothing to source.
    first_->ReadFolder("computer:");
    commands_.CopyOrMove(*first_, *second_, Transfer::Copy, true, Choose(std::nullopt));
    EXPECT_EQ(port.LastMessage(), FileTransfers::kNoSource);
    commands_.Delete(*first_, *second_, false);
    EXPECT_EQ(port.LastMessage(), FileTransfers::kCannotDelete);
}

// The trash may already list entries, so every count is taken relative to before. Deleting from a
// normal folder asks nothing. Restoring puts a.txt back and selects it in the first pane. Deleting
// inside the trash asks first: No leaves the count at before + 1, and Yes brings it back to
// before. The home trash's info folder is empty at the end.
TEST_F(FileTransfersTest, DeleteToTrashThenRestoreAndPurgeInTheTrash) {
    second_->ReadFolder("trash:");
    // Other drives' trashes of this machine may hold items already; count from what is there.
    const int before = second_->List().Count();
    Select(*first_, {"a.txt", "b.txt"});
    commands_.Delete(*first_, *second_, false);
    EXPECT_TRUE(port.questions.empty());  // the trash needs no question
    EXPECT_EQ(NamesIn(left_), std::vector<std::string>{"c.txt"});
    EXPECT_EQ(first_->List().Count(), 1);
    ASSERT_EQ(second_->List().Count(), before + 2);  // the pane showing the trash sees them come
    Select(*second_, {"a.txt"});
    commands_.Restore(*second_, *first_);
    EXPECT_EQ(ReadBytes(left_ + "/a.txt"), "a.txt");
    EXPECT_EQ(Selected(*first_), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(second_->List().Count(), before + 1);

    // Deleting in the trash is for good, after a question.
    Select(*second_, {"b.txt"});
    port.answers = {Answer::No};
    commands_.Delete(*second_, *first_, false);
    EXPECT_EQ(second_->List().Count(), before + 1);
    port.answers = {Answer::Yes};
    commands_.Delete(*second_, *first_, false);
    EXPECT_EQ(second_->List().Count(), before);
    EXPECT_EQ(NamesIn(TrashDirectory::Home().InfoFolder()), std::vector<std::string>{});
}

// The desktop pane mixes real entries of the desktop directory with its own item "Home". Only the
// real entries yield paths, so the Home row is dropped from the selection's paths. Copy, move
// (including folder f) and delete to the trash all work on the entries, and no message raised
// along the way is an alert.
TEST_F(FileTransfersTest, EntriesOfTheDesktopDirectoryTakeEveryTransfer) {
    const std::string desktop = UserDirectories::Desktop();
    WriteBytes(desktop + "/d.txt", "desk");
    WriteBytes(desktop + "/e.txt", "top");
    MakeFolder(desktop + "/f");
    first_->ReadFolder("desktop:");
    port.messages.clear();
    // Home is the desktop's own item, no entry of its directory: file operations leave it alone.
    Select(*first_, {"d.txt", "Home"});
    EXPECT_EQ(first_->SelectedItemPaths(), std::vector<std::string>{desktop + "/d.txt"});
    commands_.CopyOrMove(*first_, *second_, Transfer::Copy, true, Choose(std::nullopt));
    EXPECT_EQ(ReadBytes(right_ + "/d.txt"), "desk");
    EXPECT_EQ(Selected(*second_), std::vector<std::string>{"d.txt"});

    Select(*first_, {"e.txt", "f"});
    commands_.CopyOrMove(*first_, *second_, Transfer::Move, false, Choose(right_));
    EXPECT_FALSE(Exists(desktop + "/e.txt"));
    EXPECT_EQ(ReadBytes(right_ + "/e.txt"), "top");
    EXPECT_TRUE(Exists(right_ + "/f"));
    // The desktop pane's folder no longer finds the moved item by name.
    EXPECT_EQ(first_->Folder()->FindByName("e.txt"), nullptr) << "the desktop pane sees them go";

    Select(*first_, {"d.txt"});
    commands_.Delete(*first_, *second_, false);
    EXPECT_FALSE(Exists(desktop + "/d.txt"));
    EXPECT_TRUE(Exists(TrashDirectory::Home().FilesFolder() + "/d.txt"));
    EXPECT_EQ(first_->Folder()->FindByName("d.txt"), nullptr);
    for (const auto& message : port.messages) EXPECT_FALSE(message.alert) << message.text;
}

TEST_F(FileTransfersTest, ItemsCopiedOrMovedOutOfTheTrashTakeTheirOriginalNames) {
    std::string copied = PlantTrashed("note.2.txt", "/somewhere/note.txt", "second note");
    std::string moved = PlantTrashed("plan.7", "/elsewhere/plan", "plan");
    first_->ReadFolder("trash:");
    Select(*first_, {"note.2.txt"});
    commands_.CopyOrMove(*first_, *second_, Transfer::Copy, true, Choose(std::nullopt));
    EXPECT_EQ(ReadBytes(right_ + "/note.txt"), "second note");
    EXPECT_FALSE(Exists(right_ + "/note.2.txt"));
    EXPECT_TRUE(Exists(copied)) << "a copy leaves the trash as it was";

    Select(*first_, {"plan.7"});
    commands_.CopyOrMove(*first_, *second_, Transfer::Move, false, Choose(left_));
    EXPECT_EQ(ReadBytes(left_ + "/plan"), "plan");
    EXPECT_FALSE(Exists(left_ + "/plan.7"));
    EXPECT_FALSE(Exists(moved));
    EXPECT_FALSE(Exists(TrashDirectory::Home().InfoFolder() + "/plan.7.trashinfo"));
}

// The third argument true asks exactly one question, and after Yes removes c.txt without putting
// it in the home trash.
TEST_F(FileTransfersTest, ShiftDeleteRemovesForGoodAfterAQuestion) {
    Select(*first_, {"c.txt"});
    port.answers = {Answer::Yes};
    commands_.Delete(*first_, *second_, true);
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_EQ(NamesIn(left_), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_FALSE(Exists(TrashDirectory::Home().FilesFolder() + "/c.txt"));
}

// The resolver reads the text relative to the first pane, whose folder is left_. Text is trimmed,
// "~" expands to the home folder and a trailing slash is dropped. A file is not accepted as a
// folder. "." names the source, which is refused for a move but accepted for a copy. "desktop:"
// maps to the desktop directory, while "computer:" stays as it is.
TEST_F(FileTransfersTest, TheTargetChecksOfTheDialogReadTheTextAsALocation) {
    const std::string home = UserDirectories::Home();
    MakeFolder(home + "/dst");
    auto resolve = [&](const std::string& text) { return TargetFolderCheck::ResolveFolder(*first_, text); };
    struct Case {
        std::string typed;
        bool isMove;
        const char* message;  // nullptr: accepted
        std::string folder;
    } cases[] = {
        {"   ", false, TargetFolderCheck::kEmpty, ""},
        {"  ../right\t", false, nullptr, right_},
        {"~/dst/", true, nullptr, home + "/dst"},
        {"nowhere", false, TargetFolderCheck::kInvalid, ""},
        {"a.txt", false, TargetFolderCheck::kInvalid, ""},  // a file is no folder
        {" . ", true, TargetFolderCheck::kSameForMove, ""},
        {".", false, nullptr, left_},
        {"desktop:", false, nullptr, UserDirectories::Desktop()},
        {"computer:", false, nullptr, "computer:"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        TargetCheck check = TargetFolderCheck::Check(test.typed, test.isMove, left_, resolve);
        // An accepted text has no message, so value_or("") is compared with "", and only then is
        // the resolved folder checked.
        EXPECT_EQ(check.message.value_or(""), test.message ? test.message : "");
        if (!test.message) {
            EXPECT_EQ(check.folder, test.folder);
        }
    }
}

}  // namespace
}  // namespace quorvane
