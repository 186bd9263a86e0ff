#pragma once
// What the progress window of a file operation shows of its job's progress:
// the share done for its bar (bytes when the job knows its total, else items)
// and the line of bytes, speed and time left ("1.5 MB of 3 GB, 45.2 MB/s,
// 2 minutes left"). The speed is measured over the last few seconds, so it
// follows a transfer that slows down or speeds up.
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "shell/FileOperationTypes.h"

namespace quorvane {

// 0..1: bytes done of the total when the total is known, else items done of all.
double DoneShare(const OperationProgress& progress);

class TransferEstimate {
public:
    using Clock = std::chrono::steady_clock;

    void Sample(std::uint64_t bytesDone, Clock::time_point now);
    // Forgets the samples: after a pause (a question) the speed is measured afresh.
    void Restart() { samples_.clear(); }

    // None until the samples span long enough to say.
    std::optional<double> BytesPerSecond() const;
    std::optional<std::chrono::seconds> TimeLeft(const OperationProgress& progress) const;
    // "1.5 MB of 3 GB, 45.2 MB/s, 2 minutes left"; without a total "1.5 MB done, 45.2 MB/s".
    std::string Line(const OperationProgress& progress) const;

    static std::string TimeLeftText(std::chrono::seconds left);

private:
    struct Point {
        Clock::time_point when;
        std::uint64_t bytes;
    };
    std::deque<Point> samples_;
};

}  // namespace quorvane
