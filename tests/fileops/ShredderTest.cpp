// Shredding on real files: contents overwritten with zeros in 64 KB blocks,
// files cut and deleted, folders emptied depth first, links removed without
// touching their targets, read-only files and fifos refused, Esc honoured
// between writes; and the command around it on a real pane.
#include "fileops/Shredder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "FifoUnblocker.h"
#include "FileOperationTestSupport.h"
#include "PaneTestBench.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "panes/Pane.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;
using testing_support::CurrentTestRoot;

// Fills the buffer with the nonzero letters 'a' to 'w' in a cycle of 23. Any zeroed region then
// stands out from the untouched parts.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 23);
    return bytes;
}

// Keeps only the permission and special bits, via lstat, so the check compares just 0444.
mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// The engine alone; escapeAt > 0 answers Esc from that poll on.
struct ShredRun {
    // polls counts every abort poll. Because it is a member, it keeps counting across several
    // Shred calls on the same ShredRun.
    int polls = 0;
    int escapeAt = 0;
    ShredCode Shred(const std::string& path) {
        // Each poll increments polls and answers Esc once polls reaches escapeAt. With escapeAt 0
        // it never does; with escapeAt 5 the fifth poll and every later one answer Esc.
        Shredder shredder([this] { return ++polls >= escapeAt && escapeAt > 0; });
        return shredder.Shred(path);
    }
};

// The file spans 3 * 65536 + 100 bytes, so four blocks. The witness name keeps the inode readable
// after the original name is deleted. Its empty contents show the data was cut to length 0 in
// place.
TEST(ShredderTest, AFileIsZeroedCutAndDeletedThroughTheSameInode) {
    const std::string root = CurrentTestRoot();
    const std::string file = root + "/secret.bin";
    testing_support::WriteFileBytes(file, Pattern(3 * 65536 + 100));
    // A second name of the same inode shows what happened to the data.
    ASSERT_EQ(::link(file.c_str(), (root + "/witness").c_str()), 0);
    testing_support::WriteFileBytes(root + "/empty", "");

    ShredRun run;
    EXPECT_EQ(run.Shred(file), ShredCode::Done);
    EXPECT_FALSE(Exists(file));
    EXPECT_EQ(ReadBytes(root + "/witness"), "") << "cut to length 0";
    EXPECT_EQ(run.Shred(root + "/empty"), ShredCode::Done) << "a zero-length file needs no write";
    EXPECT_FALSE(Exists(root + "/empty"));
}

// Esc before the fourth write: three full blocks of zeros, the rest as it was, the file still there.
TEST(ShredderTest, EscBetweenWritesLeavesTheFilePartlyOverwritten) {
    const std::string file = CurrentTestRoot() + "/large.bin";
    const std::string original = Pattern(10 * 65536 + 7);
    testing_support::WriteFileBytes(file, original);
    ShredRun run;
    // Poll 1 comes before the entry, and polls 2 to 4 come before writes 1 to 3. Poll 5 comes
    // before write 4 and answers Esc. So 3 * 65536 bytes are zeroed and the size 10 * 65536 + 7
    // stays the same.
    run.escapeAt = 5;  // the walker's poll before the entry, then one before each write
    EXPECT_EQ(run.Shred(file), ShredCode::Aborted);
    ASSERT_TRUE(Exists(file));
    const std::string now = ReadBytes(file);
    ASSERT_EQ(now.size(), original.size()) << "neither cut nor deleted";
    EXPECT_EQ(now.substr(0, 3 * 65536), std::string(3 * 65536, '\0'));
    EXPECT_EQ(now.substr(3 * 65536), original.substr(3 * 65536));
}

// A read-only file inside a selected folder is shredded with it. Links to a file or a folder, and
// a dangling one, are removed, while everything under outside keeps its name and contents.
TEST(ShredderTest, AFolderGoesWholeWithReadOnlyFilesAndLinksLeavingTargetsIntact) {
    const std::string root = CurrentTestRoot();
    const std::string tree = root + "/tree";
    testing_support::WriteFileBytes(tree + "/a.txt", Pattern(70000));
    testing_support::WriteFileBytes(tree + "/deep/deeper/b.txt", Pattern(10));
    testing_support::WriteFileBytes(tree + "/deep/locked.txt", Pattern(5000));
    ASSERT_EQ(::chmod((tree + "/deep/locked.txt").c_str(), 0444), 0);
    testing_support::WriteFileBytes(root + "/outside/kept.txt", "kept contents");
    ASSERT_EQ(::symlink((root + "/outside/kept.txt").c_str(), (tree + "/link-to-file").c_str()), 0);
    ASSERT_EQ(::symlink((root + "/outside").c_str(), (tree + "/deep/link-to-folder").c_str()), 0);
    ASSERT_EQ(::symlink((root + "/nowhere").c_str(), (tree + "/dangling").c_str()), 0);

    ShredRun run;
    EXPECT_EQ(run.Shred(tree), ShredCode::Done);
    EXPECT_FALSE(Exists(tree));
    EXPECT_EQ(ReadBytes(root + "/outside/kept.txt"), "kept contents");
    EXPECT_EQ(NamesIn(root + "/outside"), std::vector<std::string>{"kept.txt"});
}

// The relative links resolve inside root. Shredding each link removes only the link, and the
// target file and folder keep their contents.
TEST(ShredderTest, ALinkSelectedItselfGoesAndItsTargetStays) {
    const std::string root = CurrentTestRoot() + "/links";
    testing_support::WriteFileBytes(root + "/target.txt", "target contents");
    MakeFolder(root + "/target-folder");
    testing_support::WriteFileBytes(root + "/target-folder/inside.txt", "inside");
    ASSERT_EQ(::symlink("target.txt", (root + "/file-link").c_str()), 0);
    ASSERT_EQ(::symlink("target-folder", (root + "/folder-link").c_str()), 0);

    ShredRun run;
    EXPECT_EQ(run.Shred(root + "/file-link"), ShredCode::Done);
    EXPECT_EQ(run.Shred(root + "/folder-link"), ShredCode::Done);
    EXPECT_EQ(NamesIn(root), (std::vector<std::string>{"target-folder", "target.txt"}));
    EXPECT_EQ(ReadBytes(root + "/target.txt"), "target contents");
    EXPECT_EQ(ReadBytes(root + "/target-folder/inside.txt"), "inside");
}

// What cannot be written in place stops the shredding with an error and stays as it was:
// a read-only file selected itself (root included), a fifo (without blocking), one inside a folder.
TEST(ShredderTest, ReadOnlyFilesSelectedThemselvesAndFifosAreRefusedUntouched) {
    const std::string root = CurrentTestRoot();
    testing_support::WriteFileBytes(root + "/locked.txt", "read-only contents");
    ASSERT_EQ(::chmod((root + "/locked.txt").c_str(), 0444), 0);
    ASSERT_EQ(::mkfifo((root + "/fifo").c_str(), 0600), 0);
    testing_support::WriteFileBytes(root + "/holder/plain.txt", "x");
    ASSERT_EQ(::mkfifo((root + "/holder/fifo").c_str(), 0600), 0);
    testing_support::FifoUnblocker guard(root + "/fifo");
    testing_support::FifoUnblocker innerGuard(root + "/holder/fifo");

    ShredRun run;
    EXPECT_EQ(run.Shred(root + "/locked.txt"), ShredCode::Failed);
    EXPECT_EQ(ReadBytes(root + "/locked.txt"), "read-only contents");
    EXPECT_EQ(ModeOf(root + "/locked.txt"), 0444u);
    EXPECT_EQ(run.Shred(root + "/fifo"), ShredCode::Failed);
    EXPECT_TRUE(Exists(root + "/fifo"));
    EXPECT_EQ(run.Shred(root + "/holder"), ShredCode::Failed);
    EXPECT_TRUE(Exists(root + "/holder/fifo"));
    EXPECT_FALSE(guard.Unblocked());
    EXPECT_FALSE(innerGuard.Unblocked());
}

// Both a missing name and a name under a missing folder are reported as Failed, not Done.
TEST(ShredderTest, AMissingItemIsAnError) {
    ShredRun run;
    EXPECT_EQ(run.Shred(CurrentTestRoot() + "/missing"), ShredCode::Failed);
    EXPECT_EQ(run.Shred(CurrentTestRoot() + "/no-folder/missing"), ShredCode::Failed);
}

// The command on a pane showing a real folder.
class ShredCommandTest : public ::testing::Test, protected testing_support::PaneTestBench {
protected:
    // The numbered names make name order predictable. 2-locked.txt is read-only, 3-large.bin spans
    // eight 64 KB blocks, and 4-folder holds a file.
    void SetUp() override {
        folder_ = CurrentTestRoot() + "/pane";
        testing_support::WriteFileBytes(folder_ + "/1-first.txt", Pattern(1000));
        testing_support::WriteFileBytes(folder_ + "/2-locked.txt", "locked");
        ASSERT_EQ(::chmod((folder_ + "/2-locked.txt").c_str(), 0444), 0);
        testing_support::WriteFileBytes(folder_ + "/3-large.bin", Pattern(8 * 65536));
        testing_support::WriteFileBytes(folder_ + "/4-folder/inner.txt", "inner");
        testing_support::WriteFileBytes(folder_ + "/5-last.txt", "last");
        general.Load(store);
        pane_ = MakePane(0);
        ASSERT_NE(pane_->ReadFolder(folder_), ReadResult::Failed);
        // Sorting by name after reading fixes the pane order, 1 through 5, which the stop-midway
        // tests rely on.
        pane_->SetSortKey(SortKey::Name);  // the pane order the tests count on
        port.messages.clear();
    }
    // A name that is not listed fails the ASSERT. That returns only from this helper, and the
    // calling test goes on.
    void Select(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            const int row = pane_->FindItemIndex(pane_->Folder()->FindByName(name));
            ASSERT_GE(row, 0) << name;
            pane_->List().SetSelected(row, true);
        }
    }
    // Sorted, so the comparison checks which entries are listed and not their pane order.
    std::vector<std::string> ListedNames() const {
        std::vector<std::string> names;
        for (const PaneItem* item : pane_->List().Entries()) names.push_back(item->name);
        std::sort(names.begin(), names.end());
        return names;
    }
    // The answer is queued before the command, because the warning question comes before any file
    // is touched.
    ShredCode ShredAnswering(Answer answer) {
        port.answers.push_back(answer);
        return Shredder::ShredSelectedItems(*pane_);
    }

    std::string folder_;
    std::unique_ptr<Pane> pane_;
};

// No still returns Done, but all five entries keep their contents and no status message is shown.
// The question is a warning with Yes and No, and No is the default.
TEST_F(ShredCommandTest, AskedFirstWithNoAsTheDefaultAndNoTouchesNothing) {
    Select({"1-first.txt", "4-folder"});
    EXPECT_EQ(ShredAnswering(Answer::No), ShredCode::Done);
    ASSERT_EQ(port.questions.size(), 1u);
    const Question& question = port.questions.front();
    EXPECT_EQ(question.text, kShredWarning);
    EXPECT_EQ(question.icon, QuestionIcon::Warning);
    EXPECT_EQ(question.buttons, (std::vector<Answer>{Answer::Yes, Answer::No}));
    EXPECT_EQ(question.defaultButton, Answer::No);
    EXPECT_EQ(NamesIn(folder_).size(), 5u);
    EXPECT_EQ(ReadBytes(folder_ + "/1-first.txt"), Pattern(1000));
    EXPECT_TRUE(port.messages.empty());
}

// After Yes the status bar shows the shredding text without a beep and then the idle text. The
// pane, reread afterwards, lists only the two unselected entries.
TEST_F(ShredCommandTest, YesShredsTheSelectionAndTheRefreshedPaneShowsThemGone) {
    Select({"1-first.txt", "4-folder", "5-last.txt"});
    EXPECT_EQ(ShredAnswering(Answer::Yes), ShredCode::Done);
    EXPECT_EQ(NamesIn(folder_), (std::vector<std::string>{"2-locked.txt", "3-large.bin"}));
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"2-locked.txt", "3-large.bin"}));
    ASSERT_EQ(port.messages.size(), 2u);
    EXPECT_EQ(port.messages[0].text, kShreddingMessage);
    EXPECT_FALSE(port.messages[0].alert);
    EXPECT_EQ(port.messages[1].text, "") << "back to the idle text";
    EXPECT_EQ(port.waitDepth, 0);
    EXPECT_GE(port.waitCursorBegins, 1);
}

// The read-only file stops the command: what came before it in pane order is gone, what comes after stays.
TEST_F(ShredCommandTest, AReadOnlyFileSelectedDirectlyStopsWithAWriteError) {
    Select({"1-first.txt", "2-locked.txt", "5-last.txt"});
    EXPECT_EQ(ShredAnswering(Answer::Yes), ShredCode::Failed);
    EXPECT_EQ(port.LastMessage(), kShredFailedMessage);
    EXPECT_TRUE(port.messages.back().alert);
    EXPECT_FALSE(Exists(folder_ + "/1-first.txt"));
    EXPECT_EQ(ReadBytes(folder_ + "/2-locked.txt"), "locked");
    EXPECT_EQ(ReadBytes(folder_ + "/5-last.txt"), "last");
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"2-locked.txt", "3-large.bin", "4-folder", "5-last.txt"}));
}

// Esc lands within 3-large.bin. Its size stays the same and its first 64 KB block is zeroed, but
// not the whole file. 5-last.txt is untouched, and the command reports Aborted with a beep.
TEST_F(ShredCommandTest, EscMidwayReportsThatSomeFilesMayHaveGone) {
    Select({"1-first.txt", "3-large.bin", "5-last.txt"});
    port.escapeAfterPolls = 6;  // inside the large file, after the first file went
    EXPECT_EQ(ShredAnswering(Answer::Yes), ShredCode::Aborted);
    EXPECT_EQ(port.LastMessage(), kShredAbortedMessage);
    EXPECT_TRUE(port.messages.back().alert);
    EXPECT_FALSE(Exists(folder_ + "/1-first.txt"));
    const std::string large = ReadBytes(folder_ + "/3-large.bin");
    ASSERT_EQ(large.size(), 8u * 65536) << "stopped, not cut";
    EXPECT_EQ(large.substr(0, 65536), std::string(65536, '\0'));
    EXPECT_NE(large, std::string(8 * 65536, '\0'));
    EXPECT_EQ(ReadBytes(folder_ + "/5-last.txt"), "last");
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"2-locked.txt", "3-large.bin", "4-folder", "5-last.txt"}));
}

}  // namespace
}  // namespace quorvane
