/*
 * Turns an operation's progress into the share for the bar and the status line. TransferEstimate
 * keeps timed byte counts from Sample in a deque that slides over roughly the last five seconds.
 * BytesPerSecond divides the byte gain by the time between the first and last sample, TimeLeft
 * divides the bytes left by that speed, and Line joins sizes, speed and time left. Restart empties
 * the samples so the speed is measured afresh.
 */
#include "fileops/TransferProgress.h"

#include <algorithm>
#include <cmath>

#include "panes/DisplayTexts.h"

namespace quorvane {
namespace {

using std::chrono::seconds;

constexpr auto kSpeedWindow = seconds(5);
// Samples spanning less than half a second give no speed, so the first noisy readings are not
// shown.
constexpr auto kShortestMeasure = std::chrono::milliseconds(500);

std::string Counted(long long count, const char* unit) {
    // Counted(1, "hour") is "1 hour", Counted(2, "hour") is "2 hours"; zero also takes the plural.
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

}  // namespace

double DoneShare(const OperationProgress& progress) {
    // bytesDone is capped at the total, so the share never goes past 1.
    if (progress.bytesTotal > 0)
        return double(std::min(progress.bytesDone, progress.bytesTotal)) / double(progress.bytesTotal);
    if (progress.itemsTotal == 0) return 0.0;
    return double(std::min(progress.itemsDone, progress.itemsTotal)) / double(progress.itemsTotal);
}

void TransferEstimate::Sample(std::uint64_t bytesDone, Clock::time_point now) {
    // A drop in bytes done starts the measure afresh, which also keeps the unsigned difference in
    // BytesPerSecond from wrapping around.
    if (!samples_.empty() && bytesDone < samples_.back().bytes) samples_.clear();
    samples_.push_back({now, bytesDone});
    // Keep one sample older than the window, so that the window is always spanned.
    while (samples_.size() > 2 && now - samples_[1].when >= kSpeedWindow) samples_.pop_front();
}

std::optional<double> TransferEstimate::BytesPerSecond() const {
    if (samples_.size() < 2) return std::nullopt;
    auto span = samples_.back().when - samples_.front().when;
    if (span < kShortestMeasure) return std::nullopt;
    double spanSeconds = std::chrono::duration<double>(span).count();
    return double(samples_.back().bytes - samples_.front().bytes) / spanSeconds;
}

std::optional<seconds> TransferEstimate::TimeLeft(const OperationProgress& progress) const {
    std::optional<double> speed = BytesPerSecond();
    // Without a known total or a positive speed there is no estimate.
    if (progress.bytesTotal == 0 || !speed || *speed <= 0.0) return std::nullopt;
    std::uint64_t left = progress.bytesTotal - std::min(progress.bytesDone, progress.bytesTotal);
    // Rounded up, so any bytes left show at least one second: 100 MB left at 30 MB/s is 3.33,
    // giving 4 seconds.
    return seconds(static_cast<long long>(std::ceil(double(left) / *speed)));
}

std::string TransferEstimate::Line(const OperationProgress& progress) const {
    std::string line = FormatUnitSize(progress.bytesDone);
    line += progress.bytesTotal > 0 ? " of " + FormatUnitSize(progress.bytesTotal) : " done";
    if (std::optional<double> speed = BytesPerSecond())
        line += ", " + FormatUnitSize(static_cast<std::uint64_t>(*speed)) + "/s";
    if (std::optional<seconds> left = TimeLeft(progress)) line += ", " + TimeLeftText(*left) + " left";
    return line;
}

std::string TransferEstimate::TimeLeftText(seconds left) {
    // Zero or negative time left is shown as one second.
    long long total = std::max<long long>(left.count(), 1);
    if (total < 60) return Counted(total, "second");
    // Rounded to the nearest minute: 89 s gives 119 / 60 = 1 minute, and 90 s gives 120 / 60 = 2
    // minutes.
    long long minutes = (total + 30) / 60;
    if (minutes < 60) return Counted(minutes, "minute");
    // Example: 3690 s gives 62 minutes, shown as "1 hour 2 minutes"; 3600 s gives 60 minutes,
    // shown as "1 hour".
    std::string text = Counted(minutes / 60, "hour");
    if (minutes % 60 != 0) text += " " + Counted(minutes % 60, "minute");
    return text;
}

}  // namespace quorvane
