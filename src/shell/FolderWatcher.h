#pragma once
// Watches one folder (not its subfolders) with inotify on an idle-priority
// thread. After a burst of changes has been quiet for 100 ms (500 ms on
// removable media), or at the latest 1 s (or the longest deferral set) after
// its first change, it calls onChanged on the watcher thread, unless the
// notifications are paused at that moment. Stop (and the destructor) joins
// the thread. The folder itself going away (deleted, moved, unmounted) is
// reported like any other change, so the pane notices on its refresh.
// Start and Stop belong to the owner's thread; onChanged must not call them.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace quorvane {

class FolderWatcher {
public:
    struct Options {
        bool foldersOnly = false;  // only directory names matter (tree bar)
        bool removable = false;    // longer quiet period
    };

    // How long a change waits at most while further changes keep coming, unless raised.
    static constexpr std::chrono::milliseconds kLongestDeferral{1000};

    FolderWatcher(std::string path, Options options, std::function<void()> onChanged);
    ~FolderWatcher();
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    // false when the folder cannot be watched (the pane then changes only by refresh).
    bool Start();
    void Stop();
    bool IsRunning() const { return running_.load(); }

    void SetNotificationsEnabled(bool enabled) { notificationsEnabled_.store(enabled); }
    // An owner whose refresh is slow raises the longest deferral, so that a
    // folder that never goes quiet does not keep it refreshing all the time.
    void SetLongestDeferral(std::chrono::milliseconds deferral) { longestDeferral_.store(deferral.count()); }
    bool NotificationsEnabled() const { return notificationsEnabled_.load(); }

    // How many quiet periods passed while notifications were paused (their notices dropped).
    std::uint64_t DroppedNotifications() const { return droppedNotifications_.load(); }

private:
    void Run();
    // Reads every queued event; true when one of them matters under the options.
    bool DrainEvents();
    bool Matters(std::uint32_t eventMask) const;
    void QuietPeriodPassed();
    void CloseDescriptors();

    std::string path_;
    Options options_;
    std::function<void()> onChanged_;
    std::atomic<bool> running_{false};
    std::atomic<bool> notificationsEnabled_{true};
    std::atomic<std::int64_t> longestDeferral_{kLongestDeferral.count()};  // milliseconds
    std::atomic<std::uint64_t> droppedNotifications_{0};
    int inotifyFd_ = -1;
    int stopEventFd_ = -1;
    std::thread thread_;
};

}  // namespace quorvane
