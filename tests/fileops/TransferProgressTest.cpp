/*
 * Tests the arithmetic behind the transfer progress display. DoneShare turns an OperationProgress
 * into a fraction. TransferEstimate takes timed byte samples and derives from them the speed, the
 * time left and a one-line text. TimeLeftText renders a duration as words. Samples are stamped
 * from a fixed clock base rather than read from the clock, so every expected value is exact.
 */
#include "fileops/TransferProgress.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using namespace std::chrono_literals;
using Clock = TransferEstimate::Clock;

// Progress with the given bytes and a fixed 1 of 4 items, so the item share is 0.25 whenever the
// bytes cannot be used.
OperationProgress Bytes(std::uint64_t done, std::uint64_t total) {
    OperationProgress progress;
    progress.bytesDone = done;
    progress.bytesTotal = total;
    progress.itemsTotal = 4;
    progress.itemsDone = 1;
    return progress;
}

TEST(TransferProgressTest, TheShareCountsBytesWhenTheTotalIsKnownElseItems) {
    EXPECT_DOUBLE_EQ(DoneShare(Bytes(512, 2048)), 0.25);
    EXPECT_DOUBLE_EQ(DoneShare(Bytes(4096, 2048)), 1.0);  // a file that grew meanwhile
    EXPECT_DOUBLE_EQ(DoneShare(Bytes(512, 0)), 0.25);     // 1 of 4 items
    // All counts are zero, which gives 0 rather than a division by zero.
    EXPECT_DOUBLE_EQ(DoneShare(OperationProgress{}), 0.0);
}

TEST(TransferProgressTest, SpeedAndTimeLeftFollowTheLastSeconds) {
    TransferEstimate estimate;
    Clock::time_point start{};
    estimate.Sample(0, start);
    estimate.Sample(1 << 20, start + 200ms);
    EXPECT_FALSE(estimate.BytesPerSecond()) << "too short to say";
    // With no speed known, the line carries only the amounts.
    EXPECT_EQ(estimate.Line(Bytes(1 << 20, 3u << 30)), "1 MB of 3 GB");
    // 10 MB/s for 10 s, then 1 MB/s: after 5 more seconds only the slow part counts.
    for (int second = 1; second <= 10; ++second) estimate.Sample(std::uint64_t(second) * (10 << 20), start + second * 1s);
    EXPECT_DOUBLE_EQ(*estimate.BytesPerSecond(), 10 << 20);
    for (int second = 1; second <= 5; ++second)
        estimate.Sample((100u << 20) + std::uint64_t(second) * (1 << 20), start + 10s + second * 1s);
    EXPECT_DOUBLE_EQ(*estimate.BytesPerSecond(), 1 << 20);
    OperationProgress progress = Bytes(105u << 20, 225u << 20);
    // 225 - 105 = 120 MB are left at 1 MB/s, which gives 120 s, shown as "2 minutes".
    EXPECT_EQ(*estimate.TimeLeft(progress), 120s);
    EXPECT_EQ(estimate.Line(progress), "105 MB of 225 MB, 1 MB/s, 2 minutes left");
    EXPECT_EQ(estimate.Line(Bytes(105u << 20, 0)), "105 MB done, 1 MB/s");
    // Restart drops the samples, so the speed is unknown again.
    estimate.Restart();
    EXPECT_FALSE(estimate.BytesPerSecond());
}

TEST(TransferProgressTest, TimeLeftTexts) {
    struct Case {
        std::chrono::seconds left;
        const char* text;
    } cases[] = {
        {0s, "1 second"},       {1s, "1 second"},           {59s, "59 seconds"},
        {60s, "1 minute"},      {149s, "2 minutes"},        {3599s, "1 hour"},
        {3600s, "1 hour"},      {5400s, "1 hour 30 minutes"}, {7260s, "2 hours 1 minute"},
    };
    // Under one second still reads "1 second". 149 s is 2.48 minutes, shown as 2 minutes. 3599 s
    // rounds to 60 minutes and becomes "1 hour".
    for (const Case& test : cases) EXPECT_EQ(TransferEstimate::TimeLeftText(test.left), test.text) << test.left.count();
}

}  // namespace
}  // namespace quorvane
