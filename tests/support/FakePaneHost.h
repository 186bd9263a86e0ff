/*
 * Keeps the pane-host state in plain public fields so tests can set it up and inspect it: which
 * pane is active, the two pane pointers, and the last title, address and current directory set.
 * Drive folders are collected in the order they are recorded. Posted tasks are stored under a
 * mutex, so they may be posted from any thread, and they run only when the test calls RunPosted.
 */
#pragma once
// A PaneHost for tests: one or two panes, the first active; posted tasks are
// queued and run by RunPosted() on the test thread.
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "panes/Pane.h"

namespace testing_support {

class FakePaneHost : public quorvane::PaneHost {
public:
    bool IsActivePane(const quorvane::Pane& pane) const override { return pane.Index() == activeIndex; }
    const quorvane::Pane* OtherPane(const quorvane::Pane& pane) const override {
        // A pane with index 0 gets second and any other index gets first, so either answer may be
        // null if not set.
        return pane.Index() == 0 ? second : first;
    }
    void SetFolderTitle(const std::string& name) override { title = name; }
    void SetAddressText(const std::string& text, const std::string*) override { address = text; }
    void SetCurrentDirectory(const std::string& path) override { currentDirectory = path; }
    void RecordDriveFolder(const std::string& path) override { driveFolders.push_back(path); }
    bool MouseButtonDown() const override { return false; }
    // The task is only queued under the mutex; it is not run here.
    void PostToPane(const quorvane::Pane&, std::function<void()> task) override {
        std::lock_guard lock(mutex);
        posted.push_back(std::move(task));
    }
    int PostedCount() {
        std::lock_guard lock(mutex);
        return static_cast<int>(posted.size());
    }
    // The queue is swapped out under the lock and run outside it, so a task may post more tasks;
    // those wait for the next RunPosted.
    void RunPosted() {
        std::deque<std::function<void()>> tasks;
        {
            std::lock_guard lock(mutex);
            tasks.swap(posted);
        }
        for (auto& task : tasks) task();
    }

    int activeIndex = 0;
    const quorvane::Pane* first = nullptr;
    const quorvane::Pane* second = nullptr;
    std::string title, address, currentDirectory;
    std::vector<std::string> driveFolders;
    std::mutex mutex;
    std::deque<std::function<void()>> posted;
};

}  // namespace testing_support
