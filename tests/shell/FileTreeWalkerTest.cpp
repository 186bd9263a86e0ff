/*
 * Tests the tree walker on a small real tree built under the per-test root. The tree holds a chain
 * of subfolders, a file whose name is not UTF-8, and a symlink pointing at a folder outside the
 * tree. RecordingSink receives every Enter, Leave and Failed callback and turns each reported path
 * into a root-relative label. It also checks that the descriptors handed over still reach the same
 * inode, and it can steer the walk through onEnter or cancel once enough events have been
 * recorded. Each test then checks the recorded events for completeness, nesting, skipping,
 * stopping, swap refusal and mount handling.
 */
#include "shell/FileTreeWalker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FileOperationTestSupport.h"
#include "TemporaryHome.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;
using testing_support::CurrentTestRoot;

// Writes down what the walker reports, as "enter NAME", "leave NAME", "failed NAME": the names
// relative to the walked root ("." for the root itself).
class RecordingSink : public FileTreeSink {
public:
    // The root must be spelled the way the walker reports the root entry, because Relative
    // compares for equality and then strips root_.size() + 1 characters. For example, root
    // "/t/tree" and path "/t/tree/sub/deeper" give "sub/deeper".
    explicit RecordingSink(std::string root) : root_(std::move(root)) {}

    // Records the label and then checks the entry against the walker's own statx.
    // AT_SYMLINK_NOFOLLOW makes the check look at a link itself, not its target. The inode is
    // compared only when the walker's mask says it filled STATX_INO. Finally, onEnter decides the
    // step.
    WalkStep Enter(const WalkEntry& entry) override {
        events.push_back("enter " + Relative(entry));
        if (entry.mountPoint) mountPoints.push_back(Relative(entry));
        // The entry is reachable by its parent descriptor and name alone.
        struct stat status;
        EXPECT_EQ(::fstatat(entry.parentFd, std::string(entry.name).c_str(), &status, AT_SYMLINK_NOFOLLOW), 0);
        if (entry.status->stx_mask & STATX_INO) {
            EXPECT_EQ(status.st_ino, entry.status->stx_ino) << entry.Path();
        }
        // Sizes are summed only for non-folders that carry STATX_SIZE. A symlink's size is the
        // length of its target path, which is why the first test adds outside_.size().
        if (!entry.IsFolder() && (entry.status->stx_mask & STATX_SIZE)) sizes += entry.status->stx_size;
        return onEnter ? onEnter(entry) : WalkStep::Continue;
    }
    // The folder descriptor must still be open at Leave and must refer to the same inode the
    // walker looked at on the way in.
    WalkStep Leave(const WalkEntry& folder) override {
        events.push_back("leave " + Relative(folder));
        struct stat status;
        EXPECT_EQ(::fstat(folder.folderFd, &status), 0);
        EXPECT_EQ(status.st_ino, folder.status->stx_ino);
        return WalkStep::Continue;
    }
    // Returning Continue lets the walk go on past a failed entry, so a test can check that exactly
    // one failure occurred and what came after it.
    WalkStep Failed(const WalkFailure& failure) override {
        events.push_back("failed " + Relative(*failure.entry));
        failures.push_back(failure.stage);
        return WalkStep::Continue;
    }
    // A value of -1 disables cancelling. With cancelAfter = 2, this turns true once two events are
    // recorded, and the cancel test expects exactly two. The walker must therefore ask before
    // reporting each further event.
    bool Cancelled() override { return cancelAfter >= 0 && int(events.size()) >= cancelAfter; }

    std::vector<std::string> events;
    std::vector<std::string> mountPoints;
    std::vector<WalkFailure::Stage> failures;
    std::uint64_t sizes = 0;
    int cancelAfter = -1;
    std::function<WalkStep(const WalkEntry&)> onEnter;

private:
    std::string Relative(const WalkEntry& entry) const {
        return entry.Path() == root_ ? std::string(".") : entry.Path().substr(root_.size() + 1);
    }
    std::string root_;
};

class FileTreeWalkerTest : public ::testing::Test {
protected:
    // Builds tree/sub/deeper/last (4 bytes), tree/sub/<non-UTF-8 name> (100 bytes), and
    // tree/linked pointing at outside. The file outside/secret must never show up in a walk that
    // does not follow links or cross mounts.
    void SetUp() override {
        root_ = CurrentTestRoot() + "/tree";
        outside_ = CurrentTestRoot() + "/outside";
        MakeFolder(root_ + "/sub/deeper");
        MakeFolder(outside_);
        WriteBytes(outside_ + "/secret", "not to be walked");
        WriteBytes(root_ + "/sub/" + kLatin1Name, std::string(100, 'x'));
        WriteBytes(root_ + "/sub/deeper/last", "1234");
        ::symlink(outside_.c_str(), (root_ + "/linked").c_str());
    }
    // Enter before everything inside, leave after it.
    static void ExpectNested(const std::vector<std::string>& events) {
        // The root is entered before anything else and left after everything else.
        EXPECT_EQ(events.front(), "enter .");
        EXPECT_EQ(events.back(), "leave .");
        // Every event naming a path below a folder must fall between that folder's enter and leave
        // events in the unsorted order.
        for (const std::string folder : {"sub", "sub/deeper"}) {
            auto enter = std::find(events.begin(), events.end(), "enter " + folder);
            auto leave = std::find(events.begin(), events.end(), "leave " + folder);
            for (auto event = events.begin(); event != events.end(); ++event) {
                // rfind with start position 0 is a starts-with test on the label.
                if (event->rfind("enter " + folder + "/", 0) == 0) {
                    EXPECT_TRUE(enter < event && event < leave) << *event;
                }
            }
        }
    }
    // Names must pass through as raw bytes into both the path and the label, or the expected
    // "enter sub/..." label will not match.
    const std::string kLatin1Name = "caf\xe9 \xff.txt";  // not UTF-8
    std::string root_, outside_;
};

// The expected list holds 6 enters and 3 leaves. The link is entered once as itself, with no leave
// and nothing beneath it, so it is not followed. Walk is given a trailing slash, yet the labels
// still match root_.
TEST_F(FileTreeWalkerTest, ReportsEveryEntryOnceInsideOutWithoutFollowingLinks) {
    RecordingSink sink(root_);
    EXPECT_EQ(FileTreeWalker(sink).Walk(root_ + "/"), FileTreeWalker::Result::Done);
    std::vector<std::string> sorted = sink.events;
    // Sibling order is not fixed, so the set of events is compared sorted. Nesting is checked
    // separately on the original order.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"enter .", "enter linked", "enter sub", "enter sub/" + kLatin1Name,
                                                 "enter sub/deeper", "enter sub/deeper/last", "leave .", "leave sub",
                                                 "leave sub/deeper"}));
    ExpectNested(sink.events);
    // The sum is 100 + 4 + the length of the link's target path; the folders add nothing.
    EXPECT_EQ(sink.sizes, 100u + 4u + outside_.size());  // the link counts as itself
    EXPECT_TRUE(sink.failures.empty());

    // Without a look at every entry, files carry their type alone; folders are always looked at.
    RecordingSink quick(root_);
    // With the second option off, a size is present only on folders and on the root (depth 0). A
    // file gets no statx of its own beyond its type.
    quick.onEnter = [](const WalkEntry& entry) {
        EXPECT_EQ((entry.status->stx_mask & STATX_SIZE) != 0, entry.IsFolder() || entry.depth == 0) << entry.Path();
        return WalkStep::Continue;
    };
    // {false, false}: no crossing of mounts (the first field is what the mount test varies), and
    // no per-entry look.
    FileTreeWalker(quick, {false, false}).Walk(root_);
    // The same number of events either way shows that the type alone is enough to decide which
    // entries are folders to descend into.
    EXPECT_EQ(quick.events.size(), sink.events.size());
}

TEST_F(FileTreeWalkerTest, SkipStopAndCancel) {
    RecordingSink skipping(root_);
    // SkipFolder still reports sub's own Enter, but nothing inside it and no Leave for it. The
    // walk then goes on and ends Done, with the root left last.
    skipping.onEnter = [](const WalkEntry& entry) { return entry.name == "sub" ? WalkStep::SkipFolder : WalkStep::Continue; };
    EXPECT_EQ(FileTreeWalker(skipping).Walk(root_), FileTreeWalker::Result::Done);
    EXPECT_EQ(std::count(skipping.events.begin(), skipping.events.end(), "enter sub/deeper"), 0);
    EXPECT_EQ(std::count(skipping.events.begin(), skipping.events.end(), "leave sub"), 0);
    EXPECT_EQ(skipping.events.back(), "leave .");

    RecordingSink stopping(root_);
    // Stop ends the walk at once with result Stopped. The folders still open on the way down are
    // not left.
    stopping.onEnter = [](const WalkEntry& entry) { return entry.name == "deeper" ? WalkStep::Stop : WalkStep::Continue; };
    EXPECT_EQ(FileTreeWalker(stopping).Walk(root_), FileTreeWalker::Result::Stopped);
    EXPECT_EQ(stopping.events.back(), "enter sub/deeper");  // nothing after the Stop, no leaving either

    RecordingSink cancelling(root_);
    // Cancelling reports Stopped, like a Stop returned from a callback.
    cancelling.cancelAfter = 2;
    EXPECT_EQ(FileTreeWalker(cancelling).Walk(root_), FileTreeWalker::Result::Stopped);
    EXPECT_EQ(cancelling.events.size(), 2u);
}

// A folder swapped for something else between its look and its opening is never walked.
TEST_F(FileTreeWalkerTest, AFolderSwappedAfterItsLookIsNotEntered) {
    // This folder, with one file in it, replaces sub in the second case. Its contents must never
    // be walked.
    MakeFolder(CurrentTestRoot() + "/other");
    WriteBytes(CurrentTestRoot() + "/other/theirs", "T");
    struct Case {
        const char* label;
        std::function<void(const std::string& sub)> swap;
    };
    const Case cases[] = {
        {"a link to another folder", [&](const std::string& sub) { ::symlink(outside_.c_str(), sub.c_str()); }},
        {"another folder", [&](const std::string& sub) { ::rename((CurrentTestRoot() + "/other").c_str(), sub.c_str()); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        RecordingSink sink(root_);
        // Inside sub's Enter, after the walker has looked at sub but before it opens sub, the real
        // sub is moved aside and something else is put at its name. The walker must detect the
        // mismatch when opening.
        sink.onEnter = [&](const WalkEntry& entry) {
            if (entry.name == "sub") {
                ::rename((root_ + "/sub").c_str(), (CurrentTestRoot() + "/was-sub").c_str());
                test.swap(root_ + "/sub");
            }
            return WalkStep::Continue;
        };
        FileTreeWalker(sink).Walk(root_);
        // Exactly one failure occurs, at the Open stage, and nothing under the name "sub/" is
        // reported, neither the link target's contents nor the other folder's.
        EXPECT_EQ(sink.failures, std::vector<WalkFailure::Stage>{WalkFailure::Stage::Open});
        EXPECT_EQ(std::count(sink.events.begin(), sink.events.end(), "failed sub"), 1);
        for (const std::string& event : sink.events) EXPECT_EQ(event.find("sub/"), std::string::npos) << event;
        // Removes what the case put at sub and moves the original back, so the next case starts
        // from the tree built in SetUp.
        RemoveTree(root_ + "/sub");
        ::rename((CurrentTestRoot() + "/was-sub").c_str(), (root_ + "/sub").c_str());
    }
}

TEST_F(FileTreeWalkerTest, MountPointsAreReportedAndEnteredOnlyWhenAsked) {
    // The tmpfs mount sits inside sub, and the bind mount makes outside visible as tree/bound.
    // Both need privileges, hence the skip below.
    TestMount tmpfs = TestMount::Tmpfs(root_ + "/sub/tmpfs");
    TestMount bound = TestMount::Bind(outside_, root_ + "/bound");
    if (!tmpfs.Mounted() || !bound.Mounted()) GTEST_SKIP() << "mounting needs root";
    WriteBytes(root_ + "/sub/tmpfs/inside", "I");
    for (bool cross : {false, true}) {
        SCOPED_TRACE(cross ? "crossing" : "staying");
        RecordingSink sink(root_);
        FileTreeWalker(sink, {cross, true}).Walk(root_);
        std::sort(sink.mountPoints.begin(), sink.mountPoints.end());
        // Both mount points are flagged whether or not crossing is on.
        EXPECT_EQ(sink.mountPoints, (std::vector<std::string>{"bound", "sub/tmpfs"}));
        // Contents of a mount are entered only when crossing is on. Without it, the mount point
        // also gets no Leave, so it is reported like an entry that is not descended into.
        EXPECT_EQ(std::count(sink.events.begin(), sink.events.end(), "enter sub/tmpfs/inside"), cross ? 1 : 0);
        EXPECT_EQ(std::count(sink.events.begin(), sink.events.end(), "enter bound/secret"), cross ? 1 : 0);
        EXPECT_EQ(std::count(sink.events.begin(), sink.events.end(), "leave sub/tmpfs"), cross ? 1 : 0);
    }
}

}  // namespace
}  // namespace quorvane
