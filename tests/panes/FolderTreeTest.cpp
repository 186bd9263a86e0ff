// The folder tree without widgets, over real folders of the test's own home:
// lazy reading and freeing, the expander of unreadable and empty folders,
// locating deep paths, links that loop, and watched folders changing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "TemporaryHome.h"
#include "TestFiles.h"
#include "panes/FolderTree.h"
#include "shell/ShellNamespace.h"

using namespace quorvane;
namespace fs = std::filesystem;

namespace {

// The watcher threads' notices, run on the test thread when it asks.
class PostedTasks {
public:
    // Called from watcher threads, so the queue is touched only under the lock, and every waiter
    // is woken.
    void Post(std::function<void()> task) {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        arrived_.notify_all();
    }
    // Waits for at least one task and runs all that came; false when none came in time.
    bool RunWithin(std::chrono::milliseconds limit) {
        std::deque<std::function<void()>> tasks;
        {
            std::unique_lock lock(mutex_);
            // The predicate guards against spurious wake-ups. A timeout with the queue still empty
            // returns false.
            if (!arrived_.wait_for(lock, limit, [this] { return !tasks_.empty(); })) return false;
            // Swapping takes the whole batch out under the lock, so the tasks run unlocked and can
            // post again without blocking on the mutex.
            tasks.swap(tasks_);
        }
        for (auto& task : tasks) task();
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::function<void()>> tasks_;
};

// Records the structure changes the way a view model would see them.
struct RecordingObserver : FolderTreeObserver {
    // One entry per call, so a test can count how many insertions or removals an operation caused
    // and over which rows.
    struct Change {
        char kind;  // 'i' inserted, 'r' removed, 'c' changed
        int first, last;
    };
    // The row range is inclusive, so three children inserted at once are recorded as first 0, last
    // 2.
    void ChildrenInserting(FolderTreeNode&, int first, int last) override { changes.push_back({'i', first, last}); }
    void ChildrenInserted() override {}
    void ChildrenRemoving(FolderTreeNode&, int first, int last) override { changes.push_back({'r', first, last}); }
    void ChildrenRemoved() override {}
    void NodeChanged(FolderTreeNode&) override { changes.push_back({'c', 0, 0}); }
    std::vector<Change> changes;
};

// The file system, except that one folder cannot be read (as one without read permission).
class RefusingNamespace : public Namespace {
public:
    // Wraps a real namespace. Binding passes through, so the refused folder still gets a node.
    RefusingNamespace(Namespace& real, std::string refused) : real_(real), refused_(std::move(refused)) {}
    std::optional<ShellFolder> Bind(const std::string& location) override { return real_.Bind(location); }
    EnumerateResult Enumerate(const ShellFolder& folder, std::uint32_t flags,
                              const std::function<void(ShellItem&&)>& sink) override {
        // Only the exact path is refused. Its sub-folders would enumerate normally, but the tree
        // never reaches them.
        return folder.path == refused_ ? EnumerateResult::Failed : real_.Enumerate(folder, flags, sink);
    }

private:
    Namespace& real_;
    std::string refused_;
};

// Each test gets a fresh tree folder under its own root. Its tree posts notices into posted, where
// they wait until the test runs them, so tree changes happen on the test thread.
class FolderTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = testing_support::CurrentTestRoot() + "/tree";
        fs::create_directories(root);
        // The observer is set before any call, so every structure change is recorded.
        tree.SetObserver(&observer);
    }

    std::vector<std::string> ChildNames(const FolderTreeNode& node) {
        std::vector<std::string> names;
        for (const auto& child : node.children) names.push_back(child->item->name);
        return names;
    }

    // Hands the watcher's notices to the tree until the condition holds; false when it never does.
    bool NoticesUntil(const std::function<bool()>& condition) {
        // The limit is five seconds overall, checked between waits of at most 200 ms. A slow
        // watcher gets several chances, and a notice that never comes fails the test instead of
        // hanging it.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            posted.RunWithin(std::chrono::milliseconds(200));
        }
        return true;
    }

    std::string root;
    PostedTasks posted;
    FolderTree::Options options;
    // Declared before tree, which is built on it, so it is constructed first and destroyed after
    // the tree.
    std::unique_ptr<ShellNamespace> shellNamespace = ShellNamespace::CreateDefault();
    // Options are read through the lambda on each call, so a test can change them between calls
    // and the next Expand or Locate sees the change.
    FolderTree tree{*shellNamespace, [this](std::function<void()> task) { posted.Post(std::move(task)); },
                    [this] { return options; }};
    RecordingObserver observer;
};

TEST_F(FolderTreeTest, ReadsSubFoldersInNameOrderOnExpandInOneInsertionAndFreesThemOnCollapse) {
    for (const char* name : {"beta", "Alpha", "gamma", ".hidden"}) fs::create_directory(root + "/" + name);
    testing_support::WriteFileBytes(root + "/file.txt", "x");
    FolderTreeNode* node = tree.Locate(root);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(tree.PathOf(*node), root);
    EXPECT_FALSE(node->Expanded()) << "a located node is not read until it expands";
    EXPECT_TRUE(node->hasChildren);

    observer.changes.clear();
    ASSERT_TRUE(tree.Expand(*node));
    // Name order ignores letter case, so Alpha comes before beta. The file and the hidden folder
    // are left out.
    EXPECT_EQ(ChildNames(*node), (std::vector<std::string>{"Alpha", "beta", "gamma"})) << "folders only, by name";
    // All three sub-folders arrive in one insertion, covering rows 0 to 2.
    ASSERT_EQ(observer.changes.size(), 1u);
    EXPECT_EQ(observer.changes[0].kind, 'i');
    EXPECT_EQ(observer.changes[0].last, 2);
    for (const auto& child : node->children) EXPECT_FALSE(child->Expanded()) << "one level at a time";
    // Each child's row field matches its index.
    EXPECT_EQ(node->children[2]->row, 2);

    tree.Collapse(*node);
    EXPECT_FALSE(node->Expanded());
    EXPECT_TRUE(node->children.empty());
    EXPECT_TRUE(node->hasChildren) << "the expander follows the item again";

    options.includeHidden = true;
    // With includeHidden set, reading again picks up .hidden too: 3 + 1 = 4 children, and still no
    // file.
    ASSERT_TRUE(tree.Expand(*node));
    EXPECT_EQ(node->children.size(), 4u);
}

TEST_F(FolderTreeTest, EmptyAndUnreadableFoldersLoseTheirExpander) {
    fs::create_directories(root + "/empty");
    fs::create_directories(root + "/locked/inside");
    FolderTreeNode* empty = tree.Locate(root + "/empty");
    ASSERT_NE(empty, nullptr);
    // An empty folder cannot expand. Expand returns false and the expander goes.
    EXPECT_FALSE(tree.Expand(*empty));
    EXPECT_FALSE(empty->hasChildren);
    EXPECT_FALSE(empty->Expanded());


    // A branch that cannot be read, the way a folder without permission fails to read.
    RefusingNamespace refusing(*shellNamespace, root + "/locked");
    // Posted notices are dropped here, since nothing in this part waits for them.
    FolderTree guarded(refusing, [](std::function<void()>) {}, [this] { return options; });
    FolderTreeNode* locked = guarded.Locate(root + "/locked");
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(guarded.Expand(*locked));
    EXPECT_FALSE(locked->hasChildren);
    EXPECT_EQ(guarded.Locate(root + "/locked/inside"), nullptr) << "the walk stops at the branch it cannot read";

    if (::geteuid() == 0) return;  // permissions do not bind root
    ::chmod((root + "/locked").c_str(), 0);
    // The same check through the real namespace, with read permission actually removed.
    // Permissions are restored afterwards so the folder can be cleaned up.
    locked = tree.Locate(root + "/locked");
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(tree.Expand(*locked));
    EXPECT_FALSE(locked->hasChildren);
    ::chmod((root + "/locked").c_str(), 0755);
}

TEST_F(FolderTreeTest, LocatesAPathFortyLevelsDeepAndFailsForOneThatIsNotThere) {
    std::string deep = root;
    for (int level = 0; level < 40; ++level) deep += "/level" + std::to_string(level);
    fs::create_directories(deep);
    // The trailing slash is accepted, and PathOf gives the path back without it.
    FolderTreeNode* node = tree.Locate(deep + "/");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(tree.PathOf(*node), deep);
    int depth = 0;
    for (FolderTreeNode* at = node->parent; at; at = at->parent) {
        EXPECT_TRUE(at->Expanded());
        ++depth;
    }
    // The node is level39, so level38 down to level0 are 39 ancestors and the tree folder is the
    // 40th. Anything above it makes at least 41, and each ancestor must have been expanded on the
    // way down.
    EXPECT_GE(depth, 41);
    EXPECT_EQ(tree.Locate(deep + "/missing"), nullptr);
    // desktop: names the tree's root node, and computer: names a node directly under it.
    EXPECT_EQ(tree.Locate("desktop:"), &tree.Root());
    FolderTreeNode* computer = tree.Locate("computer:");
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(computer->parent, &tree.Root());
}

TEST_F(FolderTreeTest, ALinkThatLoopsIsANodeAndExpandsOneLevelAtATime) {
    fs::create_directories(root + "/a");
    // loop points to "..", the tree folder, which holds a again, so a path can go round without
    // end.
    fs::create_directory_symlink("..", root + "/a/loop");
    FolderTreeNode* a = tree.Locate(root + "/a");
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(tree.Expand(*a));
    ASSERT_EQ(ChildNames(*a), std::vector<std::string>{"loop"});
    EXPECT_TRUE(a->children[0]->item->IsLink());

    // The path goes three times round the loop. Each step expands only the folder it passes, so
    // the walk does a bounded number of reads and leaves the final node unread.
    FolderTreeNode* far = tree.Locate(root + "/a/loop/a/loop/a/loop");
    ASSERT_NE(far, nullptr) << "each step reads one level; the loop never runs away";
    EXPECT_FALSE(far->Expanded());
    ASSERT_TRUE(tree.Expand(*far));
    // far is the tree folder again, and its only sub-folder is a.
    EXPECT_EQ(ChildNames(*far), std::vector<std::string>{"a"});
}

TEST_F(FolderTreeTest, AWatchedFolderGainsAndLosesNodesForItsSubFoldersOnly) {
    fs::create_directories(root + "/watched/first");
    FolderTreeNode* node = tree.Locate(root + "/watched");
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(tree.Expand(*node));
    // With default options an expanded listing is watched.
    ASSERT_NE(node->listing->Watcher(), nullptr);

    fs::create_directory(root + "/watched/second");
    testing_support::WriteFileBytes(root + "/watched/a-file", "x");
    EXPECT_TRUE(NoticesUntil([&] { return ChildNames(*node) == std::vector<std::string>{"first", "second"}; }))
        << "a new sub-folder gets a node, a new file none";

    fs::remove(root + "/watched/first");
    EXPECT_TRUE(NoticesUntil([&] { return ChildNames(*node) == std::vector<std::string>{"second"}; }));
    // Rows are renumbered after a removal, so second moves from row 1 to row 0.
    EXPECT_EQ(node->children[0]->row, 0);

    fs::remove(root + "/watched/second");
    EXPECT_TRUE(NoticesUntil([&] { return !node->Expanded(); })) << "no sub-folder left: collapsed";
    // The expander goes along with the last sub-folder.
    EXPECT_FALSE(node->hasChildren);

}

TEST_F(FolderTreeTest, TheNoticeOfAFolderDeletedWhileExpandedFindsItGoneAndChangesNothing) {
    fs::create_directories(root + "/gone/child");
    options.watch = false;  // only the folder that goes is watched
    FolderTreeNode* gone = tree.Locate(root + "/gone");
    ASSERT_NE(gone, nullptr);
    options.watch = true;
    ASSERT_TRUE(tree.Expand(*gone));
    fs::remove_all(root + "/gone");
    // At least one notice must arrive for the removed folder. Running it is what the rest of the
    // test checks.
    EXPECT_TRUE(posted.RunWithin(std::chrono::seconds(5)));
    // The refresh finds the folder gone and keeps the node expanded with its old child rather than
    // emptying it.
    ASSERT_TRUE(gone->Expanded());
    EXPECT_EQ(ChildNames(*gone), std::vector<std::string>{"child"});
}

TEST_F(FolderTreeTest, NoWatcherWhenWatchingIsOffAndNoticesOfACollapsedBranchAreDropped) {
    fs::create_directories(root + "/quiet/sub");
    options.watch = false;
    FolderTreeNode* node = tree.Locate(root + "/quiet");
    ASSERT_TRUE(tree.Expand(*node));
    EXPECT_EQ(node->listing->Watcher(), nullptr);

    // The serial is what a notice carries to find its expanded node later.
    std::uint64_t serial = node->serial;
    tree.Collapse(*node);
    // Collapsing drops the node from the lookup of expanded nodes, so a notice still in flight
    // finds nothing.
    EXPECT_EQ(tree.FindExpanded(serial), nullptr);
    tree.OnChangeNotice(serial);  // a notice that was on its way: nothing to refresh
    EXPECT_FALSE(node->Expanded());
}

}  // namespace
