// The query engine against a stand-in rank service on 127.0.0.1: answers
// reach the display text, refused and superseded requests, failures that
// leave the display alone, a stalled service, and Stop during a download.
#include "RankServiceStandIn.h"
#include "TemporaryHome.h"
#include "rankplugin/DisplayText.h"
#include "rankplugin/LiveObjects.h"
#include "rankplugin/RankChecksum.h"
#include "rankplugin/RankDisplaySink.h"
#include "rankplugin/RankQuery.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using rankvue::RankQuery;

// Counts InvalidateDisplay calls; the counter is atomic because the test thread polls it while the
// query's worker may be updating it.
class CountingDisplay : public rankvue::RankDisplaySink {
public:
    void InvalidateDisplay() override { ++invalidations; }
    std::atomic<int> invalidations{0};
};

// Unlike WaitUntil it runs no event loop, checking every 5 ms and giving false once the time is
// up.
bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Read in binary so answers compare byte for byte; a file that cannot be opened gives an empty
// string.
std::string FileContents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

class RankQueryTest : public ::testing::Test {
protected:
    static constexpr const char* kSiteA = "http://alpha.example";
    static constexpr const char* kSiteB = "http://beta.example";

    // RANKVUE_SERVICE sends every query in these tests to the local service, and "..." in the text
    // shows whether an answer was ever written.
    void SetUp() override {
        setenv("RANKVUE_SERVICE", service.HostAndPort().c_str(), 1);
        service.RateSite(kSiteA, 3);
        service.RateSite(kSiteB, 9);
        text.Set("...");
    }
    // Unset so later tests see no service host left behind.
    void TearDown() override { unsetenv("RANKVUE_SERVICE"); }

    // The answer file lies in the tmp directory of the current test's root.
    std::string AnswerFilePath() const { return testing_support::CurrentTestRoot() + "/tmp/twrank.dat"; }

    rankvue_tools::RankServiceStandIn service;
    rankvue::DisplayText text;
    CountingDisplay display;
};

// One request gives exactly one invalidation, the text and the answer file both hold the whole
// answer line, and the service saw the site and checksum unescaped in the request target.
TEST_F(RankQueryTest, AnswerReachesTheDisplayText) {
    RankQuery query;
    query.Start();
    ASSERT_TRUE(query.Request(&text, kSiteA, &display));
    ASSERT_TRUE(Eventually([&] { return display.invalidations == 1; }));
    EXPECT_EQ(text.Get(), "Rank_1:1:3\n");
    EXPECT_EQ(FileContents(AnswerFilePath()), "Rank_1:1:3\n");

    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, std::string("/search?client=navclient-auto&features=Rank:&q=info:") + kSiteA +
                                      "&ch=" + rankvue::RankChecksumText(kSiteA));
}

TEST_F(RankQueryTest, AnswersAreCutToTheDisplayBuffer) {
    // The "ok" line is too short, so the 102-character line is chosen and cut to the display's 47
    // bytes.
    service.AnswerEverySite("ok\n" + std::string(100, 'R') + ":7\nmore\n");
    RankQuery query;
    query.Start();
    ASSERT_TRUE(query.Request(&text, kSiteA, &display));
    ASSERT_TRUE(Eventually([&] { return display.invalidations == 1; }));
    EXPECT_EQ(text.Get(), std::string(47, 'R'));
}

// While the service holds the first request, a second Request returns false and is not queued.
// Once released, the answer for site A is dropped because a newer site was asked for in the
// meantime: no text, no invalidation, and still only one request sent.
TEST_F(RankQueryTest, RequestWhileBusyIsRefusedAndTheOlderAnswerDropped) {
    service.SetStalled(true);
    RankQuery query;
    query.Start();
    ASSERT_TRUE(query.Request(&text, kSiteA, &display));
    ASSERT_TRUE(service.WaitForRequests(1, 10s));
    EXPECT_FALSE(query.Request(&text, kSiteB, &display));

    service.SetStalled(false);
    ASSERT_TRUE(Eventually([&] { return query.IsIdle(); }));
    // The answer for the site left behind is not shown for the new one.
    EXPECT_EQ(text.Get(), "...");
    EXPECT_EQ(display.invalidations, 0);
    EXPECT_EQ(service.Requests().size(), 1u);

    ASSERT_TRUE(query.Request(&text, kSiteB, &display));
    ASSERT_TRUE(Eventually([&] { return display.invalidations == 1; }));
    EXPECT_EQ(text.Get(), "Rank_1:1:9\n");
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].site, kSiteB);
}

// A 404 answer and a closed port both end with the engine idle, the text still "..." and no
// invalidation.
TEST_F(RankQueryTest, FailedQueriesLeaveTheDisplayAlone) {
    service.FailWithStatus(404);
    RankQuery failing;
    failing.Start();
    ASSERT_TRUE(failing.Request(&text, kSiteA, &display));
    ASSERT_TRUE(service.WaitForRequests(1, 10s));
    ASSERT_TRUE(Eventually([&] { return failing.IsIdle(); }));
    EXPECT_EQ(text.Get(), "...");

    std::string closedPort;
    {
        rankvue_tools::RankServiceStandIn gone;
        closedPort = gone.HostAndPort();
    }
    setenv("RANKVUE_SERVICE", closedPort.c_str(), 1);
    RankQuery refused;
    refused.Start();
    ASSERT_TRUE(refused.Request(&text, kSiteA, &display));
    ASSERT_TRUE(Eventually([&] { return refused.IsIdle(); }));
    EXPECT_EQ(text.Get(), "...");
    EXPECT_EQ(display.invalidations, 0);
}

// Unlike a failure, an empty answer still reaches the display: the text is emptied and the display
// invalidated.
TEST_F(RankQueryTest, EmptyAnswerGivesAnEmptyText) {
    RankQuery query;
    query.Start();
    ASSERT_TRUE(query.Request(&text, "http://unrated.example", &display));
    ASSERT_TRUE(Eventually([&] { return display.invalidations == 1; }));
    EXPECT_EQ(text.Get(), "");
}

TEST_F(RankQueryTest, StalledServiceIsAbandonedAndTheEngineGoesOn) {
    service.SetStalled(true);
    // The 300 ms stall limit abandons the held request, and a later request to a service that
    // answers works normally.
    RankQuery query(300ms);
    query.Start();
    ASSERT_TRUE(query.Request(&text, kSiteA, &display));
    ASSERT_TRUE(service.WaitForRequests(1, 10s));
    ASSERT_TRUE(Eventually([&] { return query.IsIdle(); }, 20s));
    EXPECT_EQ(text.Get(), "...");
    EXPECT_EQ(display.invalidations, 0);

    service.SetStalled(false);
    ASSERT_TRUE(query.Request(&text, kSiteB, &display));
    ASSERT_TRUE(Eventually([&] { return display.invalidations == 1; }));
    EXPECT_EQ(text.Get(), "Rank_1:1:9\n");
}

// Stop returns true when the worker ends within its wait; a second Stop is harmless, Request is
// refused afterwards, and releasing the service then changes nothing on the display.
TEST_F(RankQueryTest, StopDuringADownloadEndsTheWorkerWithinItsWait) {
    service.SetStalled(true);
    RankQuery query;
    query.Start();
    ASSERT_TRUE(query.Request(&text, kSiteA, &display));
    ASSERT_TRUE(service.WaitForRequests(1, 10s));
    EXPECT_TRUE(query.Stop());
    EXPECT_FALSE(query.IsRunning());
    EXPECT_TRUE(query.Stop());  // the second call does nothing
    EXPECT_FALSE(query.Request(&text, kSiteB, &display));
    service.SetStalled(false);
    EXPECT_EQ(text.Get(), "...");
    EXPECT_EQ(display.invalidations, 0);
}

TEST_F(RankQueryTest, WorkerThatOutlivesTheStopWaitKeepsTheLibraryLoaded) {
    service.SetStalled(true);
    // A stop wait of 0 ms gives the worker no time, so Stop reports false while the worker is
    // still inside its download.
    RankQuery query(rankvue::kStallLimit, 0ms);
    query.Start();
    ASSERT_TRUE(query.Request(&text, kSiteA, &display));
    ASSERT_TRUE(service.WaitForRequests(1, 10s));
    EXPECT_FALSE(query.Stop()) << "the worker is still in its download";
    EXPECT_FALSE(query.IsRunning());
    EXPECT_FALSE(rankvue::LiveObjects::NoneLeft()) << "its code must stay loaded";
    // The download notices the stop at its next progress report.
    EXPECT_TRUE(Eventually([] { return rankvue::LiveObjects::NoneLeft(); }));
    EXPECT_EQ(display.invalidations, 0);
}

TEST_F(RankQueryTest, AnswerBeyond64KiBIsRefused) {
    // An answer of exactly 64 KiB is accepted, one byte more is refused, and the answer file never
    // grows past the cap.
    constexpr std::size_t kCap = 64 * 1024;
    const std::string line = "Rank_1:1:5\n";
    for (const std::size_t size : {kCap, kCap + 1}) {
        SCOPED_TRACE(size);
        service.AnswerEverySite(line + std::string(size - line.size(), 'x'));
        text.Set("...");
        display.invalidations = 0;
        RankQuery query;
        query.Start();
        ASSERT_TRUE(query.Request(&text, kSiteA, &display));
        // The service lives across both rounds, so the second round waits for a second request in
        // total, not a second in its own round.
        ASSERT_TRUE(service.WaitForRequests(size == kCap ? 1 : 2, 10s));
        ASSERT_TRUE(Eventually([&] { return query.IsIdle(); }));
        EXPECT_EQ(text.Get(), size == kCap ? line : "...");
        EXPECT_EQ(display.invalidations, size == kCap ? 1 : 0);
        EXPECT_LE(FileContents(AnswerFilePath()).size(), kCap);
    }
}

// Request before Start returns false, while Stop without Start still returns true.
TEST_F(RankQueryTest, RequestsBeforeStartAreRefused) {
    RankQuery query;
    EXPECT_FALSE(query.Request(&text, kSiteA, &display));
    EXPECT_TRUE(query.Stop());
}

// With the answer path a symbolic link, the engine writes nothing through it, leaves the text
// alone and sends no request, so the check comes before the download.
TEST_F(RankQueryTest, AnswerFileBehindASymbolicLinkIsNotWritten) {
    const std::string victim = testing_support::CurrentTestRoot() + "/home/precious.txt";
    { std::ofstream(victim) << "precious"; }
    ASSERT_EQ(symlink(victim.c_str(), AnswerFilePath().c_str()), 0);
    RankQuery query;
    query.Start();
    ASSERT_TRUE(query.Request(&text, kSiteA, &display));
    ASSERT_TRUE(Eventually([&] { return query.IsIdle(); }));
    EXPECT_EQ(FileContents(victim), "precious");
    EXPECT_EQ(text.Get(), "...");
    EXPECT_EQ(service.Requests().size(), 0u);
}

// Both engines write the same answer file path, yet each round every text holds its own site's
// answer.
TEST_F(RankQueryTest, TwoEnginesSharingTheAnswerFileKeepTheirAnswers) {
    rankvue::DisplayText otherText;
    CountingDisplay otherDisplay;
    RankQuery first;
    RankQuery second;
    first.Start();
    second.Start();
    for (int round = 0; round < 10; ++round) {
        ASSERT_TRUE(first.Request(&text, kSiteA, &display));
        ASSERT_TRUE(second.Request(&otherText, kSiteB, &otherDisplay));
        ASSERT_TRUE(Eventually([&] { return display.invalidations == round + 1 && otherDisplay.invalidations == round + 1; }));
        ASSERT_EQ(text.Get(), "Rank_1:1:3\n") << round;
        ASSERT_EQ(otherText.Get(), "Rank_1:1:9\n") << round;
        // Both engines must be idle before the next round, because a busy engine refuses a new
        // request.
        ASSERT_TRUE(Eventually([&] { return first.IsIdle() && second.IsIdle(); }));
    }
}

}  // namespace
