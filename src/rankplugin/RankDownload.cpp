/*
 * Streams one HTTP or HTTPS response into an open file descriptor through libcurl's easy
 * interface, blocking the calling thread. IntoFile builds a Transfer record on its stack, and
 * Configure points both callbacks at it. curl_easy_perform then drives WriteAnswer for each body
 * chunk and WatchProgress for periodic checks. A zero from WriteAnswer or a nonzero from
 * WatchProgress makes the perform call fail, which IntoFile reports as false.
 */
#include "rankplugin/RankDownload.h"

#include <cerrno>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace rankvue {
namespace {

using Clock = std::chrono::steady_clock;

struct Transfer {
    const std::atomic<bool>& stopping;
    std::chrono::milliseconds stallLimit;
    int descriptor;
    std::size_t received = 0;
    // Since -1 is never a real byte count, the first progress call always counts as a change and
    // starts the stall clock.
    curl_off_t lastProgress = -1;
    Clock::time_point lastChange = Clock::now();
};

std::size_t WriteAnswer(char* data, std::size_t size, std::size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    const std::size_t total = size * count;
    // The subtraction form cannot overflow, because received never exceeds kMaxAnswerBytes. For
    // example, with 65000 bytes received, a 600-byte chunk exceeds the 536 bytes of room left and
    // is refused.
    if (total > kMaxAnswerBytes - transfer->received) return 0;  // curl then fails the transfer
    transfer->received += total;
    std::size_t written = 0;
    while (written < total) {
        const ssize_t result = write(transfer->descriptor, data + written, total - written);
        // A write interrupted by a signal is retried, and a short write loops to send the rest.
        if (result < 0 && errno == EINTR) continue;
        if (result <= 0) return 0;  // curl then fails the transfer
        written += std::size_t(result);
    }
    return total;
}

int WatchProgress(void* context, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(context);
    if (transfer->stopping.load()) return 1;
    const Clock::time_point now = Clock::now();
    if (received != transfer->lastProgress) {
        transfer->lastProgress = received;
        transfer->lastChange = now;
        return 0;
    }
    // An unchanged count counts as a stall only after more than stallLimit since it last changed.
    // With 60000 ms, a download stuck at 1200 bytes ends at the first call after a minute.
    return now - transfer->lastChange > transfer->stallLimit ? 1 : 0;
}

struct EasyHandleRelease {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

void Configure(CURL* handle, const std::string& address, Transfer& transfer) {
    curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Rankvue/1.0");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, WriteAnswer);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    // Progress callbacks are off by default, so without this WatchProgress would never run and
    // neither a stop nor a stall could end the download.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, WatchProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
}

}  // namespace

void RankDownload::PrepareLibrary() {
    static std::once_flag prepared;
    // curl_global_init must run once before any easy handle is made, and call_once keeps it to a
    // single call even if two engines start together.
    std::call_once(prepared, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool RankDownload::IntoFile(const std::string& address, int descriptor) const {
    std::unique_ptr<CURL, EasyHandleRelease> handle(curl_easy_init());
    if (!handle) return false;
    Transfer transfer{stopping_, stallLimit_, descriptor};
    Configure(handle.get(), address, transfer);
    return curl_easy_perform(handle.get()) == CURLE_OK;
}

}  // namespace rankvue
