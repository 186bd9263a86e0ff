/*
 * Owns a thread that runs RunFindFiles at idle priority on a copy of the record, sharing a cancel
 * flag and a running flag with the caller's thread.
 */
#include "search/FindFilesWorker.h"

#include <pthread.h>
#include <sched.h>

namespace quorvane {

bool LowerThreadToIdlePriority() {
    sched_param parameters{};
    parameters.sched_priority = 0;
    return ::pthread_setschedparam(::pthread_self(), SCHED_IDLE, &parameters) == 0;
}

FindFilesWorker::FindFilesWorker(FindRecord record, FindHitSink& sink, Finished finished)
    : record_(std::move(record)), sink_(sink), finished_(std::move(finished)) {}

FindFilesWorker::~FindFilesWorker() {
    // Cancelling before joining lets the destructor end a search that is still running, so the
    // thread never outlives the record and sink it reads.
    Cancel();
    Join();
}

void FindFilesWorker::Start() {
    if (thread_.joinable()) return;
    running_.store(true, std::memory_order_release);
    thread_ = std::thread([this] { Run(); });
}

void FindFilesWorker::Join() {
    if (thread_.joinable()) thread_.join();
}

void FindFilesWorker::Run() {
    LowerThreadToIdlePriority();
    const FindOutcome outcome =
        RunFindFiles(record_, sink_, [this] { return cancel_.load(std::memory_order_relaxed); });
    running_.store(false, std::memory_order_release);
    if (finished_) finished_(outcome);
}

}  // namespace quorvane
