/*
 * Tests the file operation job, and the tree copier and remover it uses, on real folders under a
 * per-test root. Each test builds files in a source and a target folder, then runs a copy, move or
 * delete through RunJob. A ScriptedListener gives its answers in order and records questions,
 * errors and progress, and the test then checks the file system and the result counts. Cases that
 * need a second file system or root rights for mounts skip themselves when these are absent.
 * SwappingControl drives FileTreeCopier and FileTreeRemover directly and changes the tree between
 * the walk's steps, to check that a swapped-in link or FIFO is never followed or opened.
 */
#include "shell/FileOperationJob.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FileOperationTestSupport.h"
#include "FifoUnblocker.h"
#include "TemporaryHome.h"
#include "shell/CopyNames.h"
#include "shell/FileTreeCopier.h"
#include "shell/FileTreeRemover.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;
using testing_support::CurrentTestRoot;

// Placed in the tree so that every operation must carry names as raw bytes.
const std::string kLatin1Name = "caf\xe9 \xff.txt";  // not UTF-8

// Uses lstat, so a link is described itself rather than its target. On failure the zeroed struct
// comes back, and the checks on it fail instead of crashing.
struct stat StatusOf(const std::string& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status;
}

// readlink writes no terminating zero, so the text is built from the returned length. A failure
// gives an empty string.
std::string LinkText(const std::string& path) {
    char text[4096];
    ssize_t length = ::readlink(path.c_str(), text, sizeof text);
    return length < 0 ? std::string() : std::string(text, std::size_t(length));
}

// Sets the access and modification times alike, and on a link it sets the link's own times.
void SetModifiedTime(const std::string& path, time_t seconds) {
    struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// A large file of known bytes (sparse files would copy too fast to cancel).
void WriteLargeFile(const std::string& path, std::size_t megabytes) {
    std::string block(1 << 20, '\0');
    // Each byte is i * 131 % 251, so the block repeats a fixed pattern. For example, byte 2 is 262
    // % 251 = 11.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = char(i * 131 % 251);
    int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The file is written one 1 MiB block at a time, so it is exactly megabytes << 20 bytes long,
    // which the size checks below rely on.
    for (std::size_t i = 0; i < megabytes; ++i) ASSERT_EQ(::write(descriptor, block.data(), block.size()), ssize_t(block.size()));
    ::close(descriptor);
}

class FileOperationJobTest : public ::testing::Test {
protected:
    // Each test starts with empty source and target folders under its own test root.
    void SetUp() override {
        source_ = CurrentTestRoot() + "/source";
        target_ = CurrentTestRoot() + "/target";
        MakeFolder(source_);
        MakeFolder(target_);
    }
    // Names are taken relative to the source folder; an empty folder argument means the target
    // folder.
    FileOperationRequest Request(FileOperationKind kind, std::vector<std::string> names, std::string folder = "") {
        FileOperationRequest request;
        request.kind = kind;
        for (const std::string& name : names) request.sources.push_back(source_ + "/" + name);
        request.targetFolder = folder.empty() ? target_ : folder;
        return request;
    }
    // source/tree: a file with mode and time, a link to a folder outside, a dangling link, a non-UTF-8 name.
    void MakeTree() {
        MakeFolder(source_ + "/tree/sub");
        MakeFolder(CurrentTestRoot() + "/outside");
        // The link target holds a file of its own, so a copy or delete that followed the link
        // would show in that folder's contents.
        WriteBytes(CurrentTestRoot() + "/outside/big", "not to be copied");
        WriteBytes(source_ + "/tree/run.sh", "#!/bin/sh\n");
        ::chmod((source_ + "/tree/run.sh").c_str(), 0751);
        SetModifiedTime(source_ + "/tree/run.sh", 1000000000);
        WriteBytes(source_ + "/tree/sub/" + kLatin1Name, "latin");
        ::symlink((CurrentTestRoot() + "/outside").c_str(), (source_ + "/tree/linked").c_str());
        ::symlink("nowhere", (source_ + "/tree/sub/dangling").c_str());
        ::chmod((source_ + "/tree/sub").c_str(), 0750);
        // The subfolder's time is set last, after every entry in it was made, because adding an
        // entry would update its modification time.
        SetModifiedTime(source_ + "/tree/sub", 1100000000);
    }
    void ExpectTreeAt(const std::string& tree) {
        EXPECT_EQ(ReadBytes(tree + "/run.sh"), "#!/bin/sh\n");
        // Only the permission bits are compared; masking with 07777 drops the file-type bits of
        // st_mode.
        EXPECT_EQ(StatusOf(tree + "/run.sh").st_mode & 07777, 0751u);
        EXPECT_EQ(StatusOf(tree + "/run.sh").st_mtim.tv_sec, 1000000000);
        EXPECT_EQ(ReadBytes(tree + "/sub/" + kLatin1Name), "latin");
        // The link must arrive as a link with the same text, not as a copy of the folder it points
        // at.
        EXPECT_TRUE(S_ISLNK(StatusOf(tree + "/linked").st_mode));
        EXPECT_EQ(LinkText(tree + "/linked"), CurrentTestRoot() + "/outside");
        EXPECT_EQ(LinkText(tree + "/sub/dangling"), "nowhere");
        EXPECT_EQ(StatusOf(tree + "/sub").st_mode & 07777, 0750u);
        EXPECT_EQ(StatusOf(tree + "/sub").st_mtim.tv_sec, 1100000000);
    }
    std::string source_, target_;
    // Shared by the tests that run a job with one set of answers; tests that need separate answers
    // per run build their own listener.
    ScriptedListener listener_;
};

TEST_F(FileOperationJobTest, CopyKeepsContentsModesTimesAndLinksAsLinks) {
    MakeTree();
    FileOperationResult result = RunJob(Request(FileOperationKind::Copy, {"tree"}), listener_);
    EXPECT_TRUE(result.Succeeded());
    EXPECT_TRUE(listener_.errors.empty());
    ExpectTreeAt(target_ + "/tree");
    ExpectTreeAt(source_ + "/tree");  // the original is untouched
    EXPECT_EQ(result.arrivedNames, std::vector<std::string>{"tree"});
    // The folder the link points at still holds only its own file, so nothing was copied through
    // the link.
    EXPECT_EQ(NamesIn(CurrentTestRoot() + "/outside"), std::vector<std::string>{"big"});
}

TEST_F(FileOperationJobTest, CopyIntoItsOwnFolderMakesNumberedCopies) {
    WriteBytes(source_ + "/a.txt", "A");
    WriteBytes(source_ + "/.profile", "P");
    MakeFolder(source_ + "/d.dir");
    for (int round = 0; round < 2; ++round) {
        // Copying into the source folder itself makes every name collide. The first round makes
        // the "(copy)" names and the second makes the "(copy 2)" ones.
        FileOperationRequest request = Request(FileOperationKind::Copy, {"a.txt", ".profile", "d.dir"}, source_);
        request.renameOnCollision = true;
        EXPECT_TRUE(RunJob(request, listener_).Succeeded());
    }
    // ".profile" and "d.dir" gain the suffix at the end of the whole name, while "a.txt" gets it
    // before its extension.
    EXPECT_EQ(NamesIn(source_), (std::vector<std::string>{".profile", ".profile (copy 2)", ".profile (copy)", "a (copy 2).txt",
                                                           "a (copy).txt", "a.txt", "d.dir", "d.dir (copy 2)", "d.dir (copy)"}));
    EXPECT_EQ(ReadBytes(source_ + "/a (copy 2).txt"), "A");
    // Without the flag a copy onto itself still takes a new name rather than destroying the original.
    EXPECT_TRUE(RunJob(Request(FileOperationKind::Copy, {"a.txt"}, source_), listener_).Succeeded());
    EXPECT_EQ(ReadBytes(source_ + "/a (copy 3).txt"), "A");
    // Renaming took the place of asking, so no overwrite question was put.
    EXPECT_TRUE(listener_.overwriteQuestions.empty());
}

TEST(CopyNamesTest, CollisionNamesAndWholeComponentContainment) {
    // Only the last extension stays after the suffix. With the third argument true, the dot in
    // "v1.2" is not taken as an extension.
    EXPECT_EQ(CopyNames::CollisionName("a.tar.gz", 1, false), "a.tar (copy).gz");
    EXPECT_EQ(CopyNames::CollisionName("notes", 3, false), "notes (copy 3)");
    EXPECT_EQ(CopyNames::CollisionName("v1.2", 1, true), "v1.2 (copy)");
    // At the length limit the stem gives way, cut where a character starts.
    EXPECT_EQ(CopyNames::CollisionName(std::string(251, 'L') + ".txt", 1, false), std::string(244, 'L') + " (copy).txt");
    // In the case above, the name is 251 + 4 = 255 bytes, and adding " (copy)" would give 262. So
    // the stem is cut to 244 and the result is again 244 + 7 + 4 = 255 bytes.
    std::string accents;
    for (int i = 0; i < 127; ++i) accents += "\xC3\xA9";
    // The name is 254 bytes of two-byte characters. With the 10-byte " (copy 12)", at most 245
    // bytes may stay, but cutting at 245 would split a character, so the cut falls at 244.
    EXPECT_EQ(CopyNames::CollisionName(accents, 12, true), accents.substr(0, 244) + " (copy 12)");
    // Here the suffix goes at the end of the whole name, and that name is cut so the result is 2 +
    // 246 + 7 = 255 bytes.
    EXPECT_EQ(CopyNames::CollisionName("a." + std::string(253, 'e'), 1, false), "a." + std::string(246, 'e') + " (copy)");
    // Containment compares whole path components: a trailing slash is ignored, "/a/bc" is not
    // inside "/a/b", and "/x" is inside "/".
    EXPECT_TRUE(CopyNames::IsWithin("/a/b/c", "/a/b"));
    EXPECT_TRUE(CopyNames::IsWithin("/a/b/", "/a/b"));
    EXPECT_FALSE(CopyNames::IsWithin("/a/bc", "/a/b"));
    EXPECT_TRUE(CopyNames::IsWithin("/x", "/"));
}

// Describes one run over three colliding files: the scripted answers, whether confirmation is
// asked, the expected outcome per file, how many questions were put, and whether the job ended
// cancelled.
struct OverwriteCase {
    const char* label;
    std::vector<OperationAnswer> answers;
    bool ask;
    const char* expected;  // per file a, b, c: N new, O old
    std::size_t questions;
    bool cancelled;
};

TEST_F(FileOperationJobTest, OverwriteAnswers) {
    // After YesToAll or NoToAll no more questions come, so fewer answers than files are needed.
    // After Cancel, the remaining files keep their old contents and the job reports itself
    // cancelled.
    const OverwriteCase cases[] = {
        {"no then yes then no", {OperationAnswer::No, OperationAnswer::Yes, OperationAnswer::No}, true, "ONO", 3, false},
        {"yes to all", {OperationAnswer::YesToAll}, true, "NNN", 1, false},
        {"no to all", {OperationAnswer::Yes, OperationAnswer::NoToAll}, true, "NOO", 2, false},
        {"cancel", {OperationAnswer::Yes, OperationAnswer::Cancel}, true, "NOO", 2, true},
        {"no confirmation", {}, false, "NNN", 0, false},
    };
    // All cases share one folder pair. The files are rewritten at the start of each case, so no
    // case sees what the one before it left.
    for (const OverwriteCase& test : cases) {
        SCOPED_TRACE(test.label);
        for (const char* name : {"a", "b", "c"}) {
            WriteBytes(source_ + "/" + name, std::string("new ") + name);
            WriteBytes(target_ + "/" + name, "old");
        }
        ScriptedListener listener;
        // A fresh listener per case, so the question count covers only this case.
        listener.answers.assign(test.answers.begin(), test.answers.end());
        FileOperationRequest request = Request(FileOperationKind::Copy, {"a", "b", "c"});
        request.askConfirmation = test.ask;
        FileOperationResult result = RunJob(request, listener);
        EXPECT_EQ(result.cancelled, test.cancelled);
        EXPECT_EQ(listener.overwriteQuestions.size(), test.questions);
        for (int i = 0; i < 3; ++i) {
            std::string name(1, char('a' + i));
            EXPECT_EQ(ReadBytes(target_ + "/" + name), test.expected[i] == 'N' ? "new " + name : "old") << name;
        }
        // Replacing a file must leave nothing else beside it, whatever the answer was.
        EXPECT_EQ(NamesIn(target_), (std::vector<std::string>{"a", "b", "c"}));  // no temporary left behind
    }
}

TEST_F(FileOperationJobTest, CancelInTheMiddleOfALargeFileRemovesOnlyThePartialCopy) {
    // At 96 MiB, the file is large enough that the cancel, asked for once bytes are done, lands
    // while this file is still being copied.
    WriteLargeFile(source_ + "/large", 96);
    WriteBytes(target_ + "/large", "the old large");
    WriteBytes(source_ + "/small", "s");
    for (bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "over an existing file" : "into an empty folder");
        // The first round has no old file at the target. The second round has one, and the Yes
        // answer allows it to be replaced.
        if (!overwrite) ::unlink((target_ + "/large").c_str());
        ScriptedListener listener;
        listener.answers = {OperationAnswer::Yes};
        listener.cancelAfterBytes = 1;
        FileOperationResult result = RunJob(Request(FileOperationKind::Copy, {"large", "small"}), listener);
        EXPECT_TRUE(result.cancelled);
        EXPECT_LT(listener.lastProgress.bytesDone, 96u << 20);  // stopped before the end
        // The partial copy is removed, and small, which comes after the cancel, is never copied.
        EXPECT_EQ(NamesIn(target_), overwrite ? std::vector<std::string>{"large"} : std::vector<std::string>{});
        if (overwrite) {
            // The old file survives the cancelled replacement, so the new bytes were never written
            // over it in place.
            EXPECT_EQ(ReadBytes(target_ + "/large"), "the old large");
        }
        EXPECT_EQ(StatusOf(source_ + "/large").st_size, 96 << 20);
        // Restores the old file so the next round starts over an existing one.
        WriteBytes(target_ + "/large", "the old large");
    }
}

// The progress window's bar counts bytes: the job knows its total before it starts,
// reports a large file's bytes as they go, and leaves a skipped file out of the total.
TEST_F(FileOperationJobTest, BytesAreCountedAgainstATotalKnownBeforehand) {
    WriteLargeFile(source_ + "/large", 20);
    // The target's large will be replaced, while kept will be refused, which takes its 7 bytes out
    // of the total.
    WriteBytes(target_ + "/large", "replaced through a temporary file");
    WriteBytes(source_ + "/small", "12345");
    WriteBytes(source_ + "/kept", "1234567");
    WriteBytes(target_ + "/kept", "old");
    MakeFolder(source_ + "/folder");
    const std::uint64_t large = 20u << 20;
    std::vector<OperationProgress> reports;
    listener_.onProgress = [&](const OperationProgress& progress) { reports.push_back(progress); };
    // Yes answers the question about large, and No answers the one about kept.
    listener_.answers = {OperationAnswer::Yes, OperationAnswer::No};
    FileOperationResult result = RunJob(Request(FileOperationKind::Copy, {"large", "kept", "small"}), listener_);
    EXPECT_EQ(result.skipped, 1u);
    ASSERT_FALSE(reports.empty());
    // The first report already holds the whole total: 20 MiB for large, plus 7 bytes for kept and
    // 5 for small.
    EXPECT_EQ(reports.front().bytesTotal, large + 7 + 5);
    int partway = 0;
    for (const OperationProgress& report : reports) {
        // Counts the reports taken while the large file was part way done, showing that bytes are
        // reported during one file and not only after it.
        if (report.bytesDone > 0 && report.bytesDone < large) ++partway;
        // The window names the file being copied, never the temporary name of its copy.
        EXPECT_EQ(CopyNames::BaseName(report.currentPath).find(".large"), std::string::npos) << report.currentPath;
    }
    EXPECT_GE(partway, 2) << "the large file's bytes did not come as they went";
    // At the end, done equals 20 MiB + 5, since kept was skipped and its 7 bytes were dropped.
    EXPECT_EQ(reports.back().bytesDone, large + 5);
    EXPECT_EQ(reports.back().bytesTotal, large + 5);  // the kept file left the total
    // A copy measures its folders' trees first; a move, which mostly renames, does not:
    // the bar counts items then.
    WriteBytes(source_ + "/folder/inside", "12345678901");
    reports.clear();
    // Copying into the test root: small (5 bytes) and the folder with its one 11-byte file give a
    // total of 16, known from the first report.
    RunJob(Request(FileOperationKind::Copy, {"small", "folder"}, CurrentTestRoot()), listener_);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().bytesTotal, 5u + 11u);
    EXPECT_EQ(reports.back().bytesDone, 5u + 11u);
    reports.clear();
    RunJob(Request(FileOperationKind::Move, {"small", "folder"}), listener_);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().bytesTotal, 0u);
}

TEST_F(FileOperationJobTest, AFolderIsNeverCopiedOrMovedIntoItself) {
    MakeFolder(source_ + "/a/inner");
    MakeFolder(source_ + "/ab");
    for (FileOperationKind kind : {FileOperationKind::Copy, FileOperationKind::Move}) {
        ScriptedListener listener;
        listener.answers = {OperationAnswer::Retry};  // a refusal offers no retry: taken as Skip
        FileOperationResult result = RunJob(Request(kind, {"a"}, source_ + "/a/inner"), listener);
        // The refusal counts as one failure, and nothing is made inside inner.
        EXPECT_EQ(result.failed, 1u);
        ASSERT_EQ(listener.errors.size(), 1u);
        EXPECT_FALSE(listener.errors[0].retryMakesSense);
        EXPECT_EQ(NamesIn(source_ + "/a/inner"), std::vector<std::string>{});
    }
    // "/source/ab" is not within "/source/a".
    EXPECT_TRUE(RunJob(Request(FileOperationKind::Copy, {"a"}, source_ + "/ab"), listener_).Succeeded());
    EXPECT_TRUE(Exists(source_ + "/ab/a/inner"));
}

// "Within" is decided by the folders themselves, not by their path text.
TEST_F(FileOperationJobTest, AFolderIsNeverCopiedOrMovedIntoItselfThroughALinkOrABindMount) {
    MakeFolder(source_ + "/a/inner");
    std::string link = CurrentTestRoot() + "/link";
    ASSERT_EQ(::symlink((source_ + "/a/inner").c_str(), link.c_str()), 0);
    // Making a bind mount needs root rights. Without them, only the link case runs, which the
    // check below decides.
    TestMount bound = TestMount::Bind(source_ + "/a", CurrentTestRoot() + "/bound");
    for (const std::string& into : {link, CurrentTestRoot() + "/bound"}) {
        if (into == link || bound.Mounted()) {
            for (FileOperationKind kind : {FileOperationKind::Copy, FileOperationKind::Move}) {
                SCOPED_TRACE(into + (kind == FileOperationKind::Copy ? " copy" : " move"));
                ScriptedListener listener;
                listener.answers = {OperationAnswer::Skip};
                // The link leads to a/inner, and the bind mount shows a itself, so either target
                // would put a inside itself.
                FileOperationResult result = RunJob(Request(kind, {"a"}, into), listener);
                EXPECT_EQ(result.failed, 1u);
                ASSERT_EQ(listener.errors.size(), 1u);
                EXPECT_FALSE(listener.errors[0].retryMakesSense);  // our refusal, nothing tried
                // Nothing was created or moved: a still holds only inner, and inner stays empty.
                EXPECT_EQ(NamesIn(source_ + "/a"), std::vector<std::string>{"inner"});
                EXPECT_EQ(NamesIn(source_ + "/a/inner"), std::vector<std::string>{});
            }
        }
    }
}

// A target that no look at its ancestors shows inside the source (a bind mount of a subfolder):
// the copy still never walks into the folders it made itself.
TEST_F(FileOperationJobTest, ACopyNeverDescendsIntoAFolderItMade) {
    MakeFolder(source_ + "/a/inner");
    WriteBytes(source_ + "/a/file", "F");
    // The target is a/inner seen under another path, so the new folder a appears inside the
    // source's own inner folder while the copy walks it.
    TestMount bound = TestMount::Bind(source_ + "/a/inner", CurrentTestRoot() + "/bound");
    if (!bound.Mounted()) GTEST_SKIP() << "bind mounts need root";
    listener_.answers = {OperationAnswer::Cancel};
    FileOperationResult result = RunJob(Request(FileOperationKind::Copy, {"a"}, CurrentTestRoot() + "/bound"), listener_);
    EXPECT_TRUE(result.Succeeded());
    EXPECT_TRUE(listener_.errors.empty());
    // The copy holds what the folder held when the copy began.
    EXPECT_EQ(NamesIn(source_ + "/a/inner/a"), (std::vector<std::string>{"file", "inner"}));
    EXPECT_EQ(NamesIn(source_ + "/a/inner/a/inner"), std::vector<std::string>{});
}

// An error names the path that failed: here the target, where the source is fine.
TEST_F(FileOperationJobTest, ACopyThatTheTargetRefusesNamesTheTarget) {
    WriteBytes(source_ + "/a.txt", "A");
    MakeFolder(source_ + "/folder");
    listener_.answers = {OperationAnswer::Skip, OperationAnswer::Skip};
    // /proc refuses new files and folders, so both items fail on the target side even though their
    // sources are readable.
    FileOperationResult result = RunJob(Request(FileOperationKind::Copy, {"a.txt", "folder"}, "/proc"), listener_);
    EXPECT_EQ(result.failed, 2u);
    ASSERT_EQ(listener_.errors.size(), 2u);
    EXPECT_EQ(listener_.errors[0].path, "/proc/a.txt");
    EXPECT_EQ(listener_.errors[1].path, "/proc/folder");
    // errorNumber carries the system error code of the failed call.
    EXPECT_NE(listener_.errors[0].errorNumber, 0);
}

TEST_F(FileOperationJobTest, ErrorsOfferSkipAndRetry) {
    WriteBytes(source_ + "/there", "T");
    // A missing source: the first answer is Retry after it appeared, the second time Skip.
    listener_.onError = [&] {
        if (listener_.errors.size() == 1) WriteBytes(source_ + "/late", "L");
    };
    listener_.answers = {OperationAnswer::Retry, OperationAnswer::Skip};
    FileOperationResult result = RunJob(Request(FileOperationKind::Copy, {"late", "missing", "there"}), listener_);
    EXPECT_FALSE(result.cancelled);
    // Only missing failed; late arrived after the retry, and there was copied normally.
    EXPECT_EQ(result.failed, 1u);
    ASSERT_EQ(listener_.errors.size(), 2u);
    EXPECT_EQ(listener_.errors[1].errorNumber, ENOENT);
    EXPECT_EQ(listener_.errors[1].path, source_ + "/missing");
    EXPECT_EQ(NamesIn(target_), (std::vector<std::string>{"late", "there"}));
    // arrivedNames lists only the items that reached the target, in the order they were requested.
    EXPECT_EQ(result.arrivedNames, (std::vector<std::string>{"late", "there"}));
}

TEST_F(FileOperationJobTest, MoveWithinOneFileSystemRenames) {
    MakeTree();
    // The same inode at the target shows the tree was renamed, not copied and removed.
    ino_t inode = StatusOf(source_ + "/tree").st_ino;
    EXPECT_TRUE(RunJob(Request(FileOperationKind::Move, {"tree"}), listener_).Succeeded());
    EXPECT_FALSE(Exists(source_ + "/tree"));
    EXPECT_EQ(StatusOf(target_ + "/tree").st_ino, inode);
    ExpectTreeAt(target_ + "/tree");
}

TEST_F(FileOperationJobTest, MoveAcrossFileSystemsCopiesThenRemovesEachSource) {
    // An empty path means no folder on a second file system is offered here.
    std::string other = OtherFileSystemFolder();
    if (other.empty()) GTEST_SKIP() << "no second file system here";
    MakeTree();
    WriteBytes(other + "/keep", "kept");
    MakeFolder(other + "/tree");
    WriteBytes(other + "/tree/run.sh", "theirs");
    listener_.answers = {OperationAnswer::No};  // keep their run.sh: ours must stay behind
    FileOperationResult result = RunJob(Request(FileOperationKind::Move, {"tree"}, other), listener_);
    // The one refused file counts as skipped, not as failed.
    EXPECT_EQ(result.skipped, 1u);
    EXPECT_EQ(result.failed, 0u);
    EXPECT_EQ(result.arrivedNames, std::vector<std::string>{"tree"});  // merged in part, still arrived
    EXPECT_EQ(ReadBytes(other + "/tree/run.sh"), "theirs");
    EXPECT_EQ(ReadBytes(other + "/tree/sub/" + kLatin1Name), "latin");
    EXPECT_EQ(LinkText(other + "/tree/linked"), CurrentTestRoot() + "/outside");
    // What was moved is gone from the source; the skipped file and its folder stay.
    EXPECT_EQ(NamesIn(source_ + "/tree"), std::vector<std::string>{"run.sh"});
    EXPECT_EQ(NamesIn(CurrentTestRoot() + "/outside"), std::vector<std::string>{"big"});
    RemoveTree(other);
}

TEST_F(FileOperationJobTest, CancelledMoveAcrossFileSystemsKeepsTheSource) {
    std::string other = OtherFileSystemFolder();
    if (other.empty()) GTEST_SKIP() << "no second file system here";
    MakeFolder(source_ + "/box");
    WriteBytes(source_ + "/box/first", "1");
    WriteLargeFile(source_ + "/box/large", 96);
    listener_.cancelAfterBytes = 2;
    FileOperationResult result = RunJob(Request(FileOperationKind::Move, {"box"}, other), listener_);
    EXPECT_TRUE(result.cancelled);
    // The large source stays whole, and no part of it remains at the target.
    EXPECT_EQ(StatusOf(source_ + "/box/large").st_size, 96 << 20);
    EXPECT_FALSE(Exists(other + "/box/large"));
    // Whatever finished before the Cancel is in one place, not both and not neither.
    EXPECT_NE(Exists(source_ + "/box/first"), Exists(other + "/box/first"));
    RemoveTree(other);
}

TEST_F(FileOperationJobTest, AMoveAcrossFileSystemsKeepsASourceThatChangedWhileCopied) {
    std::string other = OtherFileSystemFolder();
    if (other.empty()) GTEST_SKIP() << "no second file system here";
    WriteLargeFile(source_ + "/growing", 48);
    bool appended = false;
    listener_.onProgress = [&](const OperationProgress& progress) {
        if (appended || progress.bytesDone < (48u << 20)) return;  // grows once all seen was copied
        appended = true;
        int descriptor = ::open((source_ + "/growing").c_str(), O_WRONLY | O_APPEND);
        ASSERT_EQ(::write(descriptor, "tail", 4), 4);
        ::close(descriptor);
    };
    listener_.answers = {OperationAnswer::Skip};
    // The move sees the source grew after its bytes were copied and reports an error that a retry
    // could cure. With Skip, it keeps the source and leaves nothing at the target.
    FileOperationResult result = RunJob(Request(FileOperationKind::Move, {"growing"}, other), listener_);
    EXPECT_EQ(result.failed, 1u);
    ASSERT_EQ(listener_.errors.size(), 1u);
    EXPECT_TRUE(listener_.errors[0].retryMakesSense);
    EXPECT_EQ(StatusOf(source_ + "/growing").st_size, (48 << 20) + 4);
    EXPECT_EQ(NamesIn(other), std::vector<std::string>{});
    RemoveTree(other);
}

// The folder being moved is swapped for a link to a look-alike while its first file is copied:
// whatever the order of the walk, nothing of the look-alike is copied or removed.
TEST_F(FileOperationJobTest, AMoveAcrossFileSystemsNeverFollowsAFolderSwappedForALink) {
    std::string other = OtherFileSystemFolder();
    if (other.empty()) GTEST_SKIP() << "no second file system here";
    // box and look-alike hold the same names, one with "mine" and the other with "theirs", so any
    // "theirs" at the target shows the link was followed.
    std::string box = source_ + "/box", lookAlike = CurrentTestRoot() + "/look-alike";
    for (const std::string& root : {box, lookAlike}) {
        MakeFolder(root + "/sub1");
        MakeFolder(root + "/sub2");
        for (const char* name : {"f1", "f2", "f3", "sub1/g", "sub2/h"}) WriteBytes(root + "/" + name, root == box ? "mine" : "theirs");
    }
    bool swapped = false;
    listener_.onProgress = [&](const OperationProgress& progress) {
        // Swaps once, at the first report with bytes done, while the first file is being copied.
        if (swapped || progress.bytesDone == 0) return;
        swapped = true;
        ASSERT_EQ(::rename(box.c_str(), (source_ + "/box-away").c_str()), 0);
        ASSERT_EQ(::symlink(lookAlike.c_str(), box.c_str()), 0);
    };
    listener_.answers = {OperationAnswer::Skip, OperationAnswer::Skip};
    RunJob(Request(FileOperationKind::Move, {"box"}, other), listener_);
    EXPECT_TRUE(swapped);
    for (const char* name : {"f1", "f2", "f3", "sub1/g", "sub2/h"}) {
        // Every file of the look-alike stays, and none of its contents appear under the target.
        EXPECT_EQ(ReadBytes(lookAlike + "/" + name), "theirs") << name;
        EXPECT_NE(ReadBytes(other + "/box/" + name), "theirs") << name;
    }
    RemoveTree(other);
}

TEST_F(FileOperationJobTest, AMoveAcrossFileSystemsLeavesFileSystemsMountedInside) {
    std::string other = OtherFileSystemFolder();
    if (other.empty()) GTEST_SKIP() << "no second file system here";
    MakeFolder(source_ + "/box");
    WriteBytes(source_ + "/box/file", "F");
    // A file system mounted inside the folder being moved cannot be carried across, so its mount
    // point is reported and left in place.
    TestMount tmpfs = TestMount::Tmpfs(source_ + "/box/mounted");
    if (!tmpfs.Mounted()) GTEST_SKIP() << "mounting needs root";
    WriteBytes(source_ + "/box/mounted/kept", "K");
    listener_.answers = {OperationAnswer::Skip};
    FileOperationResult result = RunJob(Request(FileOperationKind::Move, {"box"}, other), listener_);
    EXPECT_EQ(result.failed, 1u);
    ASSERT_EQ(listener_.errors.size(), 1u);
    EXPECT_EQ(listener_.errors[0].path, source_ + "/box/mounted");
    // The mounted file system kept its file, the rest of box moved, and only the mount point stays
    // in the source.
    EXPECT_EQ(ReadBytes(source_ + "/box/mounted/kept"), "K");
    EXPECT_EQ(NamesIn(source_ + "/box"), std::vector<std::string>{"mounted"});
    EXPECT_EQ(NamesIn(other + "/box"), std::vector<std::string>{"file"});
    RemoveTree(other);
}

// The attribute, or "" when it has none.
std::string Attribute(const std::string& path, const char* name) {
    // lgetxattr fails when the value does not fit in 256 bytes, which also gives an empty string.
    // It reads a link's own attributes.
    char value[256];
    ssize_t length = ::lgetxattr(path.c_str(), name, value, sizeof value);
    return length < 0 ? std::string() : std::string(value, std::size_t(length));
}

// A POSIX ACL in its extended-attribute form: owner rw, user `uid` r, group r, mask r, others none.
std::string AclGivingUserRead(uid_t uid) {
    std::string acl;
    // Appends a value in little-endian order, low byte first: put(2, 4) appends the bytes 02 00 00
    // 00.
    auto put = [&acl](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) acl += char((value >> (8 * i)) & 0xff);
    };
    put(2, 4);  // version
    const std::uint32_t entries[][3] = {{0x01, 6, 0xffffffff}, {0x02, 4, uid}, {0x04, 4, 0xffffffff},
                                        {0x10, 4, 0xffffffff}, {0x20, 0, 0xffffffff}};
    // Each entry is written as two, two and four bytes, after the four-byte version at the front.
    for (const auto& entry : entries) {
        put(entry[0], 2);
        put(entry[1], 2);
        put(entry[2], 4);
    }
    return acl;
}

TEST_F(FileOperationJobTest, AMoveAcrossFileSystemsKeepsExtendedAttributesAndAcls) {
    std::string other = OtherFileSystemFolder();
    if (other.empty()) GTEST_SKIP() << "no second file system here";
    MakeFolder(source_ + "/box");
    WriteBytes(source_ + "/box/file", "with attributes");
    WriteBytes(source_ + "/plain", "without");
    const std::string file = source_ + "/box/file", box = source_ + "/box";
    // The probe checks that the other file system also takes user attributes; otherwise the move
    // could not keep them there.
    if (::setxattr(file.c_str(), "user.origin", "file", 4, 0) != 0 ||
        ::lsetxattr(other.c_str(), "user.probe", "x", 1, 0) != 0)
        GTEST_SKIP() << "user extended attributes are refused here";
    ASSERT_EQ(::setxattr(box.c_str(), "user.origin", "folder", 6, 0), 0);
    ASSERT_EQ(::setxattr(file.c_str(), "user.empty", "", 0, 0), 0);
    // A user other than the caller, so the ACL holds a named-user entry that the mode bits alone
    // cannot express.
    std::string acl = AclGivingUserRead(::getuid() + 1);
    // ACL checks run only where the source file system accepts these attributes.
    bool aclsHere = ::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0 &&
                    ::setxattr(box.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) == 0;
    // The moved copies are compared with what the source file system returns, not with the bytes
    // written.
    std::string fileAcl = Attribute(file, "system.posix_acl_access");
    std::string boxAcl = Attribute(box, "system.posix_acl_default");

    FileOperationResult result = RunJob(Request(FileOperationKind::Move, {"box", "plain"}, other), listener_);
    EXPECT_TRUE(result.Succeeded());
    EXPECT_FALSE(Exists(box));
    EXPECT_EQ(Attribute(other + "/box/file", "user.origin"), "file");
    // A size of 0 asks only for the value's length: 0 means the attribute exists with an empty
    // value, while a missing one gives -1.
    EXPECT_EQ(::lgetxattr((other + "/box/file").c_str(), "user.empty", nullptr, 0), 0) << "an empty value stays";
    EXPECT_EQ(Attribute(other + "/box", "user.origin"), "folder");
    EXPECT_EQ(ReadBytes(other + "/plain"), "without");
    if (aclsHere) {
        EXPECT_EQ(Attribute(other + "/box/file", "system.posix_acl_access"), fileAcl);
        EXPECT_EQ(Attribute(other + "/box", "system.posix_acl_default"), boxAcl);
        // With an ACL, the group bits of the mode show the mask, so owner rw, mask r and others
        // none read as 0640.
        EXPECT_EQ(StatusOf(other + "/box/file").st_mode & 0777, 0640u);
    }
    RemoveTree(other);
}

TEST_F(FileOperationJobTest, DeleteForGoodNeverFollowsLinks) {
    MakeTree();
    // The tree holds a link to outside. Removing the tree removes the link and leaves the folder
    // it points to.
    FileOperationResult result = RunJob(Request(FileOperationKind::Delete, {"tree"}), listener_);
    EXPECT_TRUE(result.Succeeded());
    EXPECT_FALSE(Exists(source_ + "/tree"));
    EXPECT_EQ(ReadBytes(CurrentTestRoot() + "/outside/big"), "not to be copied");
}

// An operation control that swaps a folder for a link to another one at its second look at
// Cancel: after the folder was checked, before its contents are read.
class SwappingControl : public OperationControl {
public:
    // Swaps on the second look, or on the first for which when() holds.
    bool Cancelled() const override {
        // Every call counts as a look, and the mutable members let this const method keep that
        // count.
        ++looks_;
        // Swaps at most once: when when() is set it decides the moment, otherwise the second look
        // does.
        if (swap && !swapped_ && (when ? when() : looks_ == 2)) {
            swapped_ = true;
            swap();
        }
        // Never cancels, so the walk runs to its end.
        return false;
    }
    // Every overwrite question is answered Skip.
    OverwriteDecision DecideOverwrite(const OverwriteQuestion&) override { return OverwriteDecision::Skip; }
    // Records each error and skips it, so the test can check the reported paths afterwards.
    ErrorDecision DecideAboutError(const OperationError& error) override {
        errors.push_back(error);
        return ErrorDecision::Skip;
    }
    void BytesDone(std::uint64_t, const std::string&) override {}

    std::function<void()> swap;
    std::function<bool()> when;
    std::vector<OperationError> errors;

private:
    mutable int looks_ = 0;
    mutable bool swapped_ = false;
};

TEST_F(FileOperationJobTest, DeleteForGoodNeverFollowsAFolderSwappedForALink) {
    MakeTree();
    std::string tree = source_ + "/tree";
    SwappingControl control;
    // Renames the folder away and puts a link to outside at its path, after the remover has
    // checked the folder.
    control.swap = [&] {
        ASSERT_EQ(::rename(tree.c_str(), (source_ + "/moved").c_str()), 0);
        ASSERT_EQ(::symlink((CurrentTestRoot() + "/outside").c_str(), tree.c_str()), 0);
    };
    FileTreeRemover(control).Remove(tree);
    // The remover did not follow the link into outside.
    EXPECT_EQ(ReadBytes(CurrentTestRoot() + "/outside/big"), "not to be copied");
}

// The file is swapped for a FIFO after the walk looked at it: the copy must not open it (an
// open of a FIFO without a writer blocks the job for ever).
TEST_F(FileOperationJobTest, ACopyNeverOpensAFileSwappedForAFifoAfterItsLook) {
    const std::string file = source_ + "/box/file";
    MakeFolder(source_ + "/box");
    WriteBytes(file, "data");
    SwappingControl control;
    control.when = [&] { return Exists(target_ + "/box"); };  // inside the walk, the file not yet looked at
    control.swap = [&] {
        ASSERT_EQ(::unlink(file.c_str()), 0);
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    };
    testing_support::FifoUnblocker unblocker(file);
    // The file fails with one error naming it, and the target folder stays empty.
    EXPECT_EQ(FileTreeCopier(control, false).Copy(source_ + "/box", target_ + "/box"), StepOutcome::Failed);
    EXPECT_FALSE(unblocker.Unblocked()) << "the copy waited in open on the FIFO";
    ASSERT_EQ(control.errors.size(), 1u);
    EXPECT_EQ(control.errors[0].path, file);
    EXPECT_EQ(NamesIn(target_ + "/box"), std::vector<std::string>{});
}

TEST_F(FileOperationJobTest, DeleteForGoodLeavesFileSystemsMountedInsideAndSaysSo) {
    MakeTree();
    std::string tree = source_ + "/tree";
    TestMount tmpfs = TestMount::Tmpfs(tree + "/sub/tmpfs");
    // A tmpfs inside the tree and a bind of outside at tree/bound; deleting must reach into
    // neither.
    TestMount bound = TestMount::Bind(CurrentTestRoot() + "/outside", tree + "/bound");
    if (!tmpfs.Mounted() || !bound.Mounted()) GTEST_SKIP() << "mounting needs root";
    WriteBytes(tree + "/sub/tmpfs/kept", "K");
    listener_.answers = {OperationAnswer::Skip, OperationAnswer::Skip};
    FileOperationResult result = RunJob(Request(FileOperationKind::Delete, {"tree"}), listener_);
    // Both mount points are reported, yet the job counts the tree as one failed item.
    EXPECT_EQ(result.failed, 1u);
    EXPECT_EQ(ReadBytes(tree + "/sub/tmpfs/kept"), "K");
    EXPECT_EQ(ReadBytes(CurrentTestRoot() + "/outside/big"), "not to be copied");
    std::vector<std::string> reported;
    for (const OperationError& error : listener_.errors) reported.push_back(error.path);
    // Sorted so the check does not rely on the order of the walk.
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, (std::vector<std::string>{tree + "/bound", tree + "/sub/tmpfs"}));
    // Everything else went; what holds a mount point stays.
    EXPECT_EQ(NamesIn(tree), (std::vector<std::string>{"bound", "sub"}));
    EXPECT_EQ(NamesIn(tree + "/sub"), std::vector<std::string>{"tmpfs"});
}

}  // namespace
}  // namespace quorvane
