/*
 * Tests the folder watcher on a real folder under the per-test root and counts its callbacks with
 * ChangeCounter. The tests check the following: a burst of changes yields one notice after a quiet
 * spell, and constant writing still yields notices once a deferral cap runs out. Only direct
 * children count, and notices arriving while disabled are dropped and counted. They also cover the
 * folders-only and removable options, and removing or moving the watched folder. Finally, they
 * cover the Stop and Start lifecycle, including Stop called from inside the callback. kPatience
 * bounds every wait for a wanted notice, and kSettle gives an unwanted one time to appear.
 */
#include "shell/FolderWatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "TemporaryHome.h"

namespace quorvane {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Generous: the machine may be busy; a passing test never waits this long.
constexpr auto kPatience = 10s;
// Longer than any quiet period, to let a notice that should not come have its chance.
constexpr auto kSettle = 700ms;

// The callback runs on the watcher's thread, so the count is guarded by a mutex and waiters are
// woken on each notice. The lambda captures this, so the counter must outlive every watcher using
// it. Watchers are locals inside tests and are destroyed before the fixture's counter.
class ChangeCounter {
public:
    std::function<void()> Callback() {
        return [this] {
            std::lock_guard lock(mutex_);
            ++count_;
            changed_.notify_all();
        };
    }
    // Returns false if the count has not reached the target within kPatience. The predicate form
    // also covers notices that arrived before the wait began.
    bool WaitFor(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kPatience, [&] { return count_ >= count; });
    }
    int Count() {
        std::lock_guard lock(mutex_);
        return count_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

// Polls every 10 ms until the condition holds or kPatience has passed. It is used for state with
// no callback to wait on.
template <typename Condition>
bool Eventually(Condition condition) {
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// Appends, so a call on an existing file is a modification rather than a creation. A missing file
// is created.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text;
}

class FolderWatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(testing_support::CurrentTestRoot()) / "watched";
        fs::create_directory(folder_);
    }
    fs::path folder_;
    ChangeCounter counter_;
};

// Twenty creations, a rename and a removal in quick succession form one burst and must give
// exactly one notice, even after waiting kSettle.
TEST_F(FolderWatcherTest, OneNoticePerBurstAndAgainForTheNextBurst) {
    FolderWatcher watcher(folder_.string(), {}, counter_.Callback());
    ASSERT_TRUE(watcher.Start());
    EXPECT_TRUE(watcher.IsRunning());

    for (int i = 0; i < 20; ++i) WriteFile(folder_ / ("file" + std::to_string(i)), "x");
    fs::rename(folder_ / "file0", folder_ / "renamed");
    fs::remove(folder_ / "file1");
    ASSERT_TRUE(counter_.WaitFor(1));
    std::this_thread::sleep_for(kSettle);
    EXPECT_EQ(counter_.Count(), 1);

    // Each later change waits for its notice before the next step, so each one forms its own
    // burst.
    WriteFile(folder_ / "file2", "more");  // a write to an existing file
    ASSERT_TRUE(counter_.WaitFor(2));
    // Only the modification time changes here, and a metadata change alone must still produce a
    // notice.
    fs::last_write_time(folder_ / "file3", fs::file_time_type::clock::now() - 1h);
    EXPECT_TRUE(counter_.WaitFor(3));
}

// A folder written to without pause (a download, a log) must not keep its pane stale until the writing stops.
TEST_F(FolderWatcherTest, AFolderThatNeverGoesQuietIsStillReportedEverySecond) {
    FolderWatcher watcher(folder_.string(), {}, counter_.Callback());
    ASSERT_TRUE(watcher.Start());
    // Writes every 20 ms for 2.6 s, so the folder is never quiet for long. The cap must still
    // force at least two notices during the writing.
    auto end = std::chrono::steady_clock::now() + 2600ms;
    while (std::chrono::steady_clock::now() < end) {
        WriteFile(folder_ / "growing.log", "line\n");
        std::this_thread::sleep_for(20ms);
    }
    int whileWriting = counter_.Count();
    EXPECT_GE(whileWriting, 2);
    WriteFile(folder_ / "growing.log", "last line\n");
    // The writing has stopped, so the ordinary quiet-period notice follows.
    EXPECT_TRUE(counter_.WaitFor(whileWriting + 1));  // and once more when the writing stops
}

TEST_F(FolderWatcherTest, ARaisedDeferralLetsTheWritingGoOnLongerBeforeANotice) {
    FolderWatcher watcher(folder_.string(), {}, counter_.Callback());
    // The deferral is raised before Start. During 1.5 s of constant writing no notice comes, and
    // one arrives later, within kPatience.
    watcher.SetLongestDeferral(5s);
    ASSERT_TRUE(watcher.Start());
    auto end = std::chrono::steady_clock::now() + 1500ms;
    while (std::chrono::steady_clock::now() < end) {
        WriteFile(folder_ / "growing.log", "line\n");
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(counter_.Count(), 0);
    EXPECT_TRUE(counter_.WaitFor(1));
}

TEST_F(FolderWatcherTest, ChangesInSubfoldersAreNotReported) {
    // The subfolder exists before Start, so its creation is not a change the watcher sees. Only
    // the write inside it happens while watching.
    fs::create_directory(folder_ / "sub");
    FolderWatcher watcher(folder_.string(), {}, counter_.Callback());
    ASSERT_TRUE(watcher.Start());
    WriteFile(folder_ / "sub" / "deep", "x");
    std::this_thread::sleep_for(kSettle);
    EXPECT_EQ(counter_.Count(), 0);
}

TEST_F(FolderWatcherTest, NoticeWhilePausedIsDropped) {
    FolderWatcher watcher(folder_.string(), {}, counter_.Callback());
    ASSERT_TRUE(watcher.Start());
    // While disabled, the change is counted as dropped rather than delivered. Eventually is used
    // because the dropping happens on the watcher thread.
    watcher.SetNotificationsEnabled(false);
    WriteFile(folder_ / "while-paused", "x");
    ASSERT_TRUE(Eventually([&] { return watcher.DroppedNotifications() == 1; }));
    watcher.SetNotificationsEnabled(true);
    // Re-enabling does not replay the dropped notice. Only the next real change is reported.
    std::this_thread::sleep_for(kSettle);
    EXPECT_EQ(counter_.Count(), 0);

    WriteFile(folder_ / "after-resume", "x");
    EXPECT_TRUE(counter_.WaitFor(1));
}

TEST_F(FolderWatcherTest, FoldersOnlyIgnoresFilesButSeesFolderNames) {
    WriteFile(folder_ / "existing", "x");
    FolderWatcher watcher(folder_.string(), {.foldersOnly = true}, counter_.Callback());
    ASSERT_TRUE(watcher.Start());
    // Writing, creating and renaming files are all ignored in folders-only mode.
    WriteFile(folder_ / "existing", "more");
    WriteFile(folder_ / "new-file", "x");
    fs::rename(folder_ / "new-file", folder_ / "renamed-file");
    std::this_thread::sleep_for(kSettle);
    EXPECT_EQ(counter_.Count(), 0);

    // Creating, renaming and removing a folder each give their own notice.
    fs::create_directory(folder_ / "new-folder");
    ASSERT_TRUE(counter_.WaitFor(1));
    fs::rename(folder_ / "new-folder", folder_ / "renamed-folder");
    ASSERT_TRUE(counter_.WaitFor(2));
    fs::remove(folder_ / "renamed-folder");
    EXPECT_TRUE(counter_.WaitFor(3));
}

TEST_F(FolderWatcherTest, RemovableMediaStillGetsItsNotice) {
    FolderWatcher watcher(folder_.string(), {.removable = true}, counter_.Callback());
    ASSERT_TRUE(watcher.Start());
    WriteFile(folder_ / "file", "x");
    EXPECT_TRUE(counter_.WaitFor(1));
}

TEST_F(FolderWatcherTest, DeletingOrMovingTheFolderNotifies) {
    // Even in folders-only mode, removing the watched folder itself is reported.
    FolderWatcher deleted(folder_.string(), {.foldersOnly = true}, counter_.Callback());
    ASSERT_TRUE(deleted.Start());
    fs::remove(folder_);
    ASSERT_TRUE(counter_.WaitFor(1));

    fs::path other = fs::path(testing_support::CurrentTestRoot()) / "moved";
    fs::create_directory(other);
    // A separate counter keeps this watcher's notices apart from the first one's.
    ChangeCounter movedCounter;
    FolderWatcher moved(other.string(), {}, movedCounter.Callback());
    ASSERT_TRUE(moved.Start());
    fs::rename(other, other.string() + "-away");
    EXPECT_TRUE(movedCounter.WaitFor(1));
}

TEST_F(FolderWatcherTest, StopJoinsARunningCallback) {
    std::atomic<bool> inside{false}, finished{false};
    // The callback sleeps so that Stop is called while it is still running. Finished being true
    // right after Stop shows that Stop waited for it.
    FolderWatcher watcher(folder_.string(), {}, [&] {
        inside = true;
        std::this_thread::sleep_for(300ms);
        finished = true;
    });
    ASSERT_TRUE(watcher.Start());
    WriteFile(folder_ / "file", "x");
    ASSERT_TRUE(Eventually([&] { return inside.load(); }));
    watcher.Stop();
    EXPECT_TRUE(finished.load());
    EXPECT_FALSE(watcher.IsRunning());
}

TEST_F(FolderWatcherTest, StoppedWatcherReportsNothingAndCanStartAgain) {
    FolderWatcher watcher(folder_.string(), {}, counter_.Callback());
    ASSERT_TRUE(watcher.Start());
    // After Stop, changes are not reported. The same object can Start again and report as before.
    watcher.Stop();
    WriteFile(folder_ / "file", "x");
    std::this_thread::sleep_for(kSettle);
    EXPECT_EQ(counter_.Count(), 0);

    ASSERT_TRUE(watcher.Start());
    WriteFile(folder_ / "file", "y");
    EXPECT_TRUE(counter_.WaitFor(1));
}

TEST_F(FolderWatcherTest, StopFromTheCallbackDoesNotDeadlock) {
    std::unique_ptr<FolderWatcher> watcher;
    std::atomic<bool> called{false};
    // A unique_ptr lets the callback reach the watcher created in the same statement. Called is
    // set only after Stop returns inside the callback, so it shows that Stop does not wait on the
    // thread running it.
    watcher = std::make_unique<FolderWatcher>(folder_.string(), FolderWatcher::Options{}, [&] {
        watcher->Stop();
        called = true;
    });
    ASSERT_TRUE(watcher->Start());
    WriteFile(folder_ / "file", "x");
    ASSERT_TRUE(Eventually([&] { return called.load(); }));
    watcher.reset();  // joins the thread that asked to stop
}

TEST_F(FolderWatcherTest, UnwatchableFoldersFailToStart) {
    WriteFile(folder_ / "plain-file", "x");
    // Both a missing path and a plain file make Start fail, and the watcher stays not running.
    for (const fs::path& path : {folder_ / "missing", folder_ / "plain-file"}) {
        FolderWatcher watcher(path.string(), {}, counter_.Callback());
        EXPECT_FALSE(watcher.Start()) << path;
        EXPECT_FALSE(watcher.IsRunning());
    }
}

}  // namespace
}  // namespace quorvane
