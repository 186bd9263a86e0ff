#pragma once
// One blocking HTTP download of a rank request into the answer file
// (libcurl). The progress callback ends it when the engine stops and when
// the amount received has not changed for longer than the stall limit; the
// stall clock starts with each download.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

namespace rankvue {

inline constexpr std::chrono::milliseconds kStallLimit{60000};
// An answer is one short line; anything longer than this is not one, and is
// not stored in the temporary folder.
inline constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

class RankDownload {
public:
    // Sets up libcurl for the process; call on the thread that starts the
    // engine, before any download.
    static void PrepareLibrary();

    RankDownload(const std::atomic<bool>& stopping, std::chrono::milliseconds stallLimit)
        : stopping_(stopping), stallLimit_(stallLimit) {}

    // False on any failure: no connection, an HTTP error status, a stall,
    // a stop, a write error, or an answer longer than kMaxAnswerBytes.
    bool IntoFile(const std::string& address, int descriptor) const;

private:
    const std::atomic<bool>& stopping_;
    std::chrono::milliseconds stallLimit_;
};

}  // namespace rankvue
