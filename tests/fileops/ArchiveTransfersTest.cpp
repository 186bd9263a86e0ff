// Copying out of an archive folder with the file commands (F5, paste, drop),
// and the read-only refusals inside it: move, delete, rename, copy into.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "FileOperationTestSupport.h"
#include "PaneTestBench.h"
#include "TemporaryHome.h"
#include "TestArchives.h"
#include "fileops/FileTransfers.h"
#include "panes/InPlaceRename.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;
using testing_support::TestArchiveKind;

class ArchiveTransfersTest : public ::testing::Test, protected testing_support::PaneTestBench {
protected:
    // Builds a tar.gz holding a file and a folder entry, with fixed modes and modification times.
    // The archive opens in pane 0 and an empty target folder in pane 1. The setup's messages are
    // cleared so each test checks only what its commands said.
    void SetUp() override {
        root_ = testing_support::CurrentTestRoot();
        archive_ = root_ + "/pack.tar.gz";
        target_ = root_ + "/target";
        MakeFolder(target_);
        testing_support::WriteTestArchive(archive_, TestArchiveKind::TarGz,
                                          {{"dir/inner.txt", "inner", AE_IFREG, "", "", 0644, 1500000000},
                                           {"a.txt", "alpha", AE_IFREG, "", "", 0600, 1500000100}});
        general.Load(store);
        first_ = MakePane(0);
        second_ = MakePane(1);
        ASSERT_NE(first_->ReadFolder(archive_), ReadResult::Failed);
        ASSERT_NE(second_->ReadFolder(target_), ReadResult::Failed);
        port.messages.clear();
    }
    void SelectAll(Pane& pane) {
        for (int row = 0; row < pane.List().Count(); ++row) pane.List().SetSelected(row, true);
    }
    // True if any recorded message equals text exactly.
    bool Said(const std::string& text) const {
        for (const auto& message : port.messages)
            if (message.text == text) return true;
        return false;
    }

    std::string root_, archive_, target_;
    std::unique_ptr<Pane> first_, second_;
    RecordingRunner runner_;
    // runner_ is declared before commands_, so it is constructed before commands_ receives it.
    // Every operation request the commands make is recorded there.
    FileTransfers commands_{port, general, runner_};
};

TEST_F(ArchiveTransfersTest, CopyOutTakesTheSelectionByteExactWithTimes) {
    SelectAll(*first_);
    TransferData data;  // as the clipboard or a drag carries the selection
    // The selection is captured before the copy, because the same items are pasted again below.
    data.paths = first_->SelectedCopySources();
    // One request of kind ExtractFromArchive must carry the files out, with their bytes and the
    // archive entry's modification time 1500000000.
    OperationFolders folders = commands_.CopyOrMove(*first_, *second_, Transfer::Copy, true, nullptr);
    EXPECT_EQ(folders.done, Transfer::Copy);
    ASSERT_EQ(runner_.requests.size(), 1u);
    EXPECT_EQ(runner_.requests[0].kind, FileOperationKind::ExtractFromArchive);
    EXPECT_EQ(ReadBytes(target_ + "/a.txt"), "alpha");
    EXPECT_EQ(ReadBytes(target_ + "/dir/inner.txt"), "inner");
    struct stat status;
    ASSERT_EQ(::stat((target_ + "/dir/inner.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mtim.tv_sec, 1500000000);
    EXPECT_EQ(second_->List().SelectedCount(), 2) << "what arrived is selected";

    // A paste of the same items asks before overwriting.
    runner_.listener.answers = {OperationAnswer::NoToAll};
    // Pasting the same items into the target again meets existing names. The NoToAll answer to the
    // first question covers the rest, so exactly one question is asked.
    commands_.DropInto(*second_, *first_, target_, Transfer::Copy, data, true);
    EXPECT_EQ(runner_.listener.overwriteQuestions.size(), 1u);
}

TEST_F(ArchiveTransfersTest, ArchivesAreReadOnly) {
    const std::string refused = "This computer won't comply with your demands";
    SelectAll(*first_);
    // Move, delete, rename and copy into the archive all end with the same refusal message, and no
    // operation request is queued.
    commands_.CopyOrMove(*first_, *second_, Transfer::Move, true, nullptr);
    EXPECT_TRUE(Said(refused));
    EXPECT_TRUE(runner_.requests.empty());

    port.messages.clear();
    commands_.Delete(*first_, *second_, false);
    EXPECT_TRUE(Said(refused));

    port.messages.clear();
    EXPECT_FALSE(InPlaceRename::Begin(*first_));
    EXPECT_TRUE(Said(refused));

    // Copying into the archive.
    port.messages.clear();
    WriteBytes(target_ + "/new.txt", "n");
    // The folder is reread so that new.txt is listed in the pane before it is selected.
    ASSERT_NE(second_->RefreshFolder(false, nullptr), false);
    SelectAll(*second_);
    commands_.CopyOrMove(*second_, *first_, Transfer::Copy, true, nullptr);
    EXPECT_TRUE(Said(refused));
    EXPECT_TRUE(runner_.requests.empty());
}

}  // namespace
}  // namespace quorvane
