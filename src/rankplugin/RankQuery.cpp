#include "rankplugin/RankQuery.h"

#include "rankplugin/AnswerFile.h"
#include "rankplugin/DisplayText.h"
#include "rankplugin/LiveObjects.h"
#include "rankplugin/RankDisplaySink.h"
#include "rankplugin/RankRequestAddress.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace rankvue {

struct RankQuery::Shared {
    std::mutex lock;
    std::condition_variable wake;  // the two events and the worker's end
    bool stopEvent = false;
    bool requestEvent = false;
    bool finished = false;
    bool busy = false;
    std::atomic<bool> stopping{false};  // read by the download without the lock
    // Request fields.
    std::string address;
    DisplayText* text = nullptr;
    RankDisplaySink* display = nullptr;
    // Fixed at start.
    std::string serviceHost;
    std::string answerPath;
    std::chrono::milliseconds stallLimit{};
};

namespace {

using Shared = RankQuery::Shared;

// Sleeps until a request (true) or the stop event (false).
bool WaitForRequest(Shared& shared) {
    std::unique_lock guard(shared.lock);
    shared.busy = false;
    shared.wake.wait(guard, [&] { return shared.stopEvent || shared.requestEvent; });
    shared.busy = true;
    if (shared.stopEvent) return false;
    shared.requestEvent = false;
    return true;
}

std::string RequestedAddress(Shared& shared) {
    std::lock_guard guard(shared.lock);
    return shared.address;
}

std::optional<std::string> AskService(Shared& shared, const std::string& site) {
    AnswerFile answer(shared.answerPath);
    if (!answer.Open(shared.stopping)) return std::nullopt;
    const RankDownload download(shared.stopping, shared.stallLimit);
    if (!download.IntoFile(RankRequestAddress(shared.serviceHost, site), answer.Descriptor())) return std::nullopt;
    return answer.ReadBack();
}

void HandOver(Shared& shared, const std::string& site, const std::string& line) {
    std::lock_guard guard(shared.lock);
    if (!shared.text || !shared.display || shared.address != site) return;
    shared.text->Set(line);
    shared.display->InvalidateDisplay();
}

void RunWorker(std::shared_ptr<Shared> shared) {
    while (WaitForRequest(*shared)) {
        const std::string site = RequestedAddress(*shared);
        if (std::optional<std::string> line = AskService(*shared, site)) HandOver(*shared, site, *line);
    }
    {
        std::lock_guard guard(shared->lock);
        shared->finished = true;
        shared->wake.notify_all();
    }
    shared.reset();  // the worker may hold the last share
    LiveObjects::WorkerEnded();
}

}  // namespace

void RankQuery::Start() {
    if (worker_.joinable()) return;
    RankDownload::PrepareLibrary();
    shared_ = std::make_shared<Shared>();
    shared_->serviceHost = ServiceHostFrom(std::getenv(kRankServiceVariable));
    shared_->answerPath = AnswerFile::PathIn(std::getenv("TMPDIR"));
    shared_->stallLimit = stallLimit_;
    // Counted before it runs, so that no moment of its life goes uncounted.
    LiveObjects::WorkerStarted();
    try {
        worker_ = std::thread(RunWorker, shared_);
    } catch (...) {
        LiveObjects::WorkerEnded();
        throw;
    }
}

bool RankQuery::Request(DisplayText* text, const std::string& siteAddress, RankDisplaySink* display) {
    if (!worker_.joinable()) return false;
    std::lock_guard guard(shared_->lock);
    if (shared_->stopEvent) return false;
    shared_->address = siteAddress;
    shared_->text = text;
    shared_->display = display;
    if (shared_->busy) return false;
    shared_->requestEvent = true;
    shared_->wake.notify_all();
    return true;
}

bool RankQuery::IsIdle() const {
    if (!worker_.joinable()) return true;
    std::lock_guard guard(shared_->lock);
    return !shared_->busy && !shared_->requestEvent;
}

bool RankQuery::Stop() {
    if (!worker_.joinable()) return true;
    std::unique_lock guard(shared_->lock);
    shared_->text = nullptr;
    shared_->display = nullptr;
    shared_->stopEvent = true;
    shared_->stopping = true;
    shared_->wake.notify_all();
    const bool ended = shared_->wake.wait_for(guard, stopWait_, [&] { return shared_->finished; });
    guard.unlock();
    // A worker that overran the wait owns its share of the state and touches
    // nothing else, so it may be left to finish alone; it keeps the library
    // counted as in use until it ends.
    if (ended) worker_.join();
    else worker_.detach();
    shared_.reset();
    return ended;
}

}  // namespace rankvue
