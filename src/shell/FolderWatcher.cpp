#include "shell/FolderWatcher.h"

#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <system_error>
#include <utility>

namespace quorvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kQuietPeriod{100};
constexpr std::chrono::milliseconds kRemovableQuietPeriod{500};

// The folder itself going away or the kernel losing events: always worth a refresh.
constexpr std::uint32_t kFolderGoneOrLost = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED | IN_Q_OVERFLOW;
constexpr std::uint32_t kNameChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

std::uint32_t WatchMask(bool foldersOnly) {
    // IN_EXCL_UNLINK: a file already deleted but still open no longer reports its writes.
    std::uint32_t mask = kNameChanges | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;
    // Writes (also through mmap, seen at close) and attribute/time changes of the entries.
    if (!foldersOnly) mask |= IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB;
    return mask;
}

void LowerToIdlePriority() {
    sched_param parameters{};
    parameters.sched_priority = 0;
    // Not allowed everywhere (some sandboxes); the watcher works at normal priority then.
    (void)pthread_setschedparam(pthread_self(), SCHED_IDLE, &parameters);
}

int MillisecondsUntil(Clock::time_point deadline) {
    auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return remaining.count() > 0 ? int(remaining.count()) : 0;
}

void CloseIfOpen(int& fd) {
    if (fd >= 0) close(fd);  // close errors leave nothing to undo here
    fd = -1;
}

}  // namespace

FolderWatcher::FolderWatcher(std::string path, Options options, std::function<void()> onChanged)
    : path_(std::move(path)), options_(options), onChanged_(std::move(onChanged)) {}

FolderWatcher::~FolderWatcher() { Stop(); }

bool FolderWatcher::Start() {
    if (thread_.joinable()) return running_.load();
    inotifyFd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    stopEventFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (inotifyFd_ < 0 || stopEventFd_ < 0 ||
        inotify_add_watch(inotifyFd_, path_.c_str(), WatchMask(options_.foldersOnly)) < 0) {
        CloseDescriptors();
        return false;
    }
    running_.store(true);
    try {
        thread_ = std::thread(&FolderWatcher::Run, this);
    } catch (const std::system_error&) {
        running_.store(false);
        CloseDescriptors();
        return false;
    }
    return true;
}

void FolderWatcher::Stop() {
    running_.store(false);
    if (!thread_.joinable()) {
        CloseDescriptors();
        return;
    }
    const std::uint64_t one = 1;
    while (write(stopEventFd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
    // Called from onChanged itself: the thread ends when the callback returns; the
    // owner's next Stop (or the destructor) joins it.
    if (thread_.get_id() == std::this_thread::get_id()) return;
    thread_.join();
    CloseDescriptors();
}

void FolderWatcher::CloseDescriptors() {
    CloseIfOpen(inotifyFd_);
    CloseIfOpen(stopEventFd_);
}

void FolderWatcher::Run() {
    LowerToIdlePriority();
    const auto quietPeriod = options_.removable ? kRemovableQuietPeriod : kQuietPeriod;
    bool changePending = false;
    Clock::time_point quietDeadline{};
    Clock::time_point deferralDeadline{};
    pollfd waits[2] = {{stopEventFd_, POLLIN, 0}, {inotifyFd_, POLLIN, 0}};
    for (;;) {
        int timeout = changePending ? MillisecondsUntil(quietDeadline) : -1;
        int ready = poll(waits, 2, timeout);
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;  // nothing sensible left to wait on
        }
        if (waits[0].revents != 0) break;  // stop event
        if (waits[1].revents & (POLLERR | POLLNVAL)) break;
        if ((waits[1].revents & POLLIN) && DrainEvents()) {
            // Every further change re-arms the wait, up to the longest deferral: one notice per burst.
            Clock::time_point now = Clock::now();
            // A folder that never goes quiet (a download or a log being written in it) is still
            // reported, or its pane would show nothing new for as long as the writing lasts.
            if (!changePending)
                deferralDeadline = now + std::max<Clock::duration>(std::chrono::milliseconds(longestDeferral_.load()), quietPeriod);
            changePending = true;
            quietDeadline = std::min(now + quietPeriod, deferralDeadline);
        }
        if (changePending && Clock::now() >= quietDeadline) {
            changePending = false;
            QuietPeriodPassed();
        }
    }
    running_.store(false);
}

bool FolderWatcher::DrainEvents() {
    alignas(inotify_event) char buffer[16 * 1024];
    bool anyMatters = false;
    for (;;) {
        ssize_t length = read(inotifyFd_, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR) continue;
        if (length <= 0) return anyMatters;  // EAGAIN: drained
        for (ssize_t offset = 0; offset + ssize_t(sizeof(inotify_event)) <= length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            anyMatters = anyMatters || Matters(event->mask);
            offset += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}

bool FolderWatcher::Matters(std::uint32_t eventMask) const {
    if (eventMask & kFolderGoneOrLost) return true;
    if (options_.foldersOnly) return (eventMask & IN_ISDIR) && (eventMask & kNameChanges);
    return true;
}

void FolderWatcher::QuietPeriodPassed() {
    if (notificationsEnabled_.load()) {
        if (onChanged_) onChanged_();
    } else {
        droppedNotifications_.fetch_add(1);
    }
}

}  // namespace quorvane
