#pragma once
// Runs one Find files search on a thread of its own at idle priority, so
// that the search never slows what the user is doing. The sink is called on
// that thread; the finished callback too, once, after the last batch.
#include <atomic>
#include <functional>
#include <thread>

#include "search/FindFilesSearch.h"

namespace quorvane {

class FindFilesWorker {
public:
    using Finished = std::function<void(FindOutcome)>;

    // The record is copied: it is fixed for the whole search.
    FindFilesWorker(FindRecord record, FindHitSink& sink, Finished finished = {});
    // Cancels and waits.
    ~FindFilesWorker();
    FindFilesWorker(const FindFilesWorker&) = delete;
    FindFilesWorker& operator=(const FindFilesWorker&) = delete;

    void Start();
    // Asks the search to stop at the next entry (or the next block of a file); does not wait.
    void Cancel() { cancel_.store(true, std::memory_order_relaxed); }
    // Waits for the thread to end; harmless when it never started or already ended.
    void Join();
    bool Running() const { return running_.load(std::memory_order_acquire); }
    const FindRecord& Record() const { return record_; }

private:
    void Run();

    const FindRecord record_;
    FindHitSink& sink_;
    Finished finished_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> running_{false};
    std::thread thread_;
};

// Puts the calling thread at idle priority (SCHED_IDLE). False where the system refuses; that is not an error.
bool LowerThreadToIdlePriority();

}  // namespace quorvane
