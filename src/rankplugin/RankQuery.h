#pragma once
// The query engine of one band: a worker thread that, on request, asks the
// rank service for a site's rank, reads the answer line and hands it to the
// display text, then asks the display to repaint.
//
// Requests are taken under a lock; the worker sleeps on a stop event and an
// auto-reset request event, and is busy from waking until it sleeps again.
// A request made while busy is refused (its fields are still stored, so the
// next accepted request overwrites them). An answer is handed over only when
// its site is still the one last requested: an answer for a page the user
// has already left is dropped rather than shown for the new one.
//
// All shared state lives in a block the worker co-owns, and Stop clears the
// display fields under the lock before it waits, so the worker never writes
// into a band that is gone, even if it outlived the wait.
#include "rankplugin/RankDownload.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace rankvue {

class DisplayText;
class RankDisplaySink;

class RankQuery {
public:
    static constexpr std::chrono::milliseconds kStopWait{2000};

    explicit RankQuery(std::chrono::milliseconds stallLimit = kStallLimit,
                       std::chrono::milliseconds stopWait = kStopWait)
        : stallLimit_(stallLimit), stopWait_(stopWait) {}
    ~RankQuery() { Stop(); }
    RankQuery(const RankQuery&) = delete;
    RankQuery& operator=(const RankQuery&) = delete;

    // Reads RANKVUE_SERVICE and TMPDIR and starts the worker; a running
    // engine is left as it is.
    void Start();
    // True when the worker was idle and has been woken for this request.
    bool Request(DisplayText* text, const std::string& siteAddress, RankDisplaySink* display);
    // Ends the worker, waiting at most the stop wait. True when it ended within
    // the wait (or was not running). A second call does nothing.
    bool Stop();
    bool IsRunning() const { return worker_.joinable(); }
    // True when the worker sleeps with no request pending (or is not running).
    bool IsIdle() const;

    struct Shared;

private:
    std::chrono::milliseconds stallLimit_;
    std::chrono::milliseconds stopWait_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace rankvue
