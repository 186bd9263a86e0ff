/*
 * Tests the file-finding engine on a real temporary tree. Pattern lists and size/date windows are
 * checked as plain functions. RunFindFiles is then run over a tree that holds a FIFO, a symlink
 * loop, a directory link, an unreadable folder and a non-UTF-8 name, and its hits are compared
 * with the `find` command's output or with per-case expected sets. Hits flow into CollectingSink,
 * which also records each batch size and each folder announced as searched. The fixture builds the
 * tree in SetUp and makes the locked folder accessible again in TearDown. Batching and
 * cancellation are checked with counting cancel callbacks, and FindFilesWorker is run on its own
 * thread to check the outcome its callback reports.
 */
#include "search/FindFilesSearch.h"
#include "search/FindFilesWorker.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <atomic>
#include <mutex>
#include <set>

#include "FifoUnblocker.h"
#include "TemporaryHome.h"
#include "TestFiles.h"

namespace quorvane {
namespace {

using testing_support::CurrentTestRoot;
using testing_support::FifoUnblocker;
using testing_support::WriteFileBytes;
namespace fs = std::filesystem;

// A name containing a byte that is not valid UTF-8, used to check that hits keep the raw bytes of
// a name.
const std::string kNonUtf8Name = "caf\xe9.txt";

// Records everything the engine hands over, so tests can inspect the hits, how they were grouped
// into batches and which folders were announced.
class CollectingSink : public FindHitSink {
public:
    // Each call is one batch; its size is kept before the hits are moved out, so batching tests
    // can see how the engine grouped them.
    void AddHits(std::vector<FindHit>&& hits) override {
        batchSizes.push_back(hits.size());
        for (FindHit& hit : hits) this->hits.push_back(std::move(hit));
    }
    // Folders are kept in the order announced, so the look-in order can be checked.
    void Searching(const std::string& folder) override { searched.push_back(folder); }

    std::set<std::string> Paths() const {
        std::set<std::string> paths;
        for (const FindHit& hit : hits) paths.insert(hit.Path());
        return paths;
    }
    // Strips the root and its following slash, e.g. root "/t/tree" and hit "/t/tree/sub/a" give
    // "sub/a"; every hit must lie below root.
    std::set<std::string> Relative(const std::string& root) const {
        std::set<std::string> paths;
        for (const FindHit& hit : hits) paths.insert(hit.Path().substr(root.size() + 1));
        return paths;
    }

    std::vector<FindHit> hits;
    std::vector<std::size_t> batchSizes;
    std::vector<std::string> searched;
};

// Sets whole-second access and modification times; AT_SYMLINK_NOFOLLOW makes it act on the path
// itself, and the ASSERT only returns from this helper, not from the test.
void SetTimes(const std::string& path, std::time_t accessed, std::time_t modified) {
    const timespec times[2] = {{accessed, 0}, {modified, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Root is not stopped by permission bits, so the unreadable-folder test must skip when running as
// root.
bool RunningAsRoot() { return ::geteuid() == 0; }

// tree/: alpha.txt (100 B, holds "needle", 2001), beta.log (5000 B, read 2003, written 2010),
// sub/alpha2.txt (3000 B, holds "Needle", 2015), sub/deep/gamma.TXT (empty),
// a FIFO "pipe.txt", a link loop "loop.txt" <-> "loop2", a link "linkdir" to sub,
// an unreadable "locked/" holding secret.txt, and a name that is not UTF-8.
std::string MakeTree() {
    const std::string root = CurrentTestRoot() + "/tree";
    // "a needle in" is 11 bytes, plus 89 gives 100 bytes, under the 1 kB limit case.
    WriteFileBytes(root + "/alpha.txt", "a needle in" + std::string(89, 'a'));
    WriteFileBytes(root + "/beta.log", std::string(5000, 'b'));
    // 2000 + 8 + 992 = 3000 bytes, with "Needle" capitalised so that case-sensitive and
    // case-insensitive text searches differ.
    WriteFileBytes(root + "/sub/alpha2.txt", std::string(2000, 'c') + " Needle " + std::string(992, 'c'));
    WriteFileBytes(root + "/sub/deep/gamma.TXT", "");
    WriteFileBytes(root + "/" + kNonUtf8Name, "x");
    WriteFileBytes(root + "/locked/secret.txt", "needle");
    // A FIFO that matches *.txt: opening it for a size or text check could block, which Run's
    // guard detects.
    EXPECT_EQ(::mkfifo((root + "/pipe.txt").c_str(), 0600), 0);
    // Two links pointing at each other cannot be resolved, so they check that the walk neither
    // loops nor aborts on them.
    fs::create_symlink("loop2", root + "/loop.txt");
    fs::create_symlink("loop.txt", root + "/loop2");
    // The "everything" case lists linkdir but nothing beneath it, so the walk must not descend
    // through directory links.
    fs::create_directory_symlink(root + "/sub", root + "/linkdir");
    SetTimes(root + "/alpha.txt", 988'000'000, 988'000'000);         // 2001-04-23
    SetTimes(root + "/beta.log", 1'050'000'000, 1'265'000'000);      // read 2003-04-10, written 2010-02-01
    SetTimes(root + "/sub/alpha2.txt", 1'430'000'000, 1'430'000'000);  // 2015-04-25
    ::chmod((root + "/locked").c_str(), 0);
    return root;
}

class FindFilesSearchTest : public ::testing::Test {
protected:
    // Each test gets a fresh tree under its own test root.
    void SetUp() override { root_ = MakeTree(); }
    // Gives the folder its permissions back so the tree can be removed after the test.
    void TearDown() override { ::chmod((root_ + "/locked").c_str(), 0700); }

    // Searches only the tree root, with names padded as autoPad true does (a plain word becomes
    // *word*).
    FindRecord RecordFor(std::string_view named) const {
        FindRecord record;
        record.patterns = FindPatternList(named, true);
        record.lookInText = root_;
        record.lookInFolders = {root_};
        return record;
    }
    // Every run must end as Finished; the guard's Unblocked() reports whether pipe.txt was opened
    // during the run, which must never happen.
    CollectingSink Run(const FindRecord& record, const std::function<bool()>& cancelled = {}) const {
        CollectingSink sink;
        FifoUnblocker guard(root_ + "/pipe.txt");
        EXPECT_EQ(RunFindFiles(record, sink, cancelled), FindOutcome::Finished);
        EXPECT_FALSE(guard.Unblocked()) << "a FIFO was opened";
        return sink;
    }

    std::string root_;
};

// The paths `find` prints, byte-exact (C locale, so that no byte is a character error).
std::set<std::string> FindListing(const std::string& arguments) {
    std::set<std::string> paths;
    // Error output, such as for the locked folder or the link loop, is discarded so that only
    // paths are read back.
    FILE* pipe = ::popen(("LC_ALL=C find " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe) return paths;
    std::string line;
    // Reads byte by byte and splits on newlines so the non-UTF-8 name comes back unchanged; find
    // ends every path with a newline, so no partial last line is lost.
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c != '\n') {
            line += char(c);
            continue;
        }
        paths.insert(line);
        line.clear();
    }
    ::pclose(pipe);
    return paths;
}

// A lone "*" or blank entry gives an empty list; entries are split on commas and trimmed; plain
// words are wrapped in stars only with autoPad; a "-" entry stays as is; once any entry holds * or
// ?, no entry is padded.
TEST(FindPatternList, PadsPlainNamesOnly) {
    struct Case {
        const char* named;
        bool autoPad;
        std::vector<std::string> patterns;
    } cases[] = {
        {"*", true, {}},
        {"  ", true, {}},
        {"word", true, {"*word*"}},
        {" word , -skip ", true, {"*word*", "-skip"}},
        {"word", false, {"word"}},
        {"a*,b", true, {"a*", "b"}},     // a wildcard anywhere: nothing padded
        {"name?,b", true, {"name?", "b"}},
        {"*,b", true, {"*", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(FindPatternList(c.named, c.autoPad), c.patterns) << c.named;
}

TEST(FindRecordWindows, SizeAndDateWindows) {
    // Sizes are given in kilobytes of 1024 bytes, so 10 gives 10240; AtLeast leaves the maximum at
    // the largest uint64.
    EXPECT_EQ(SizeWindowOf(SizeLimitKind::AtLeast, 10).minimum, 10240u);
    EXPECT_EQ(SizeWindowOf(SizeLimitKind::AtLeast, 10).maximum, ~std::uint64_t(0));
    EXPECT_EQ(SizeWindowOf(SizeLimitKind::AtMost, 10).minimum, 0u);
    EXPECT_EQ(SizeWindowOf(SizeLimitKind::AtMost, 10).maximum, 10240u);

    const FileTime now = FileTimeNow();
    // FileTime counts 100-nanosecond ticks, so a day is 24 * 3600 * 10^7 ticks.
    const FileTime day = 24ULL * 3600 * 10'000'000;
    const FindDateWindow months = DateWindowDuringPrevious(now, 2, PreviousDateUnit::Months);
    // Two months span 60 days, i.e. 30 days a month.
    EXPECT_EQ(months.lower, now - 60 * day);
    EXPECT_EQ(months.upper, now);
    EXPECT_FALSE(months.Contains(now + 1));  // dated in the future
    // Three hours is a day divided by 8.
    EXPECT_EQ(DateWindowDuringPrevious(now, 3, PreviousDateUnit::Hours).lower, now - day / 8);

    // Until 2020-03-15: the whole of that local day, to its last instant.
    std::tm last{};
    last.tm_year = 120, last.tm_mon = 2, last.tm_mday = 15, last.tm_hour = 23, last.tm_min = 59, last.tm_sec = 59;
    last.tm_isdst = -1;
    // Half a second past the window's last second; adding 5'000'000 ticks (0.5 s) reaches the next
    // midnight, which the window must exclude.
    const FileTime lastSecond = FileTimeFromUnix(std::mktime(&last), 500'000'000);
    const FindDateWindow until = DateWindowBetween(std::nullopt, {2020, 3, 15});
    EXPECT_TRUE(until.Contains(lastSecond));
    EXPECT_FALSE(until.Contains(lastSecond + 5'000'000));  // the next local midnight
    // A window with no start still admits times well before the Unix epoch (negative seconds).
    EXPECT_TRUE(until.Contains(FileTimeFromUnix(-2'000'000'000, 0)));  // 1906: after 1 January 1900
    std::tm midnight = last;
    midnight.tm_hour = midnight.tm_min = midnight.tm_sec = 0;
    midnight.tm_isdst = -1;
    const FindDateWindow one = DateWindowBetween(CalendarDate{2020, 3, 15}, {2020, 3, 15});
    // A one-day window starts at that day's local midnight and excludes the tick before it.
    EXPECT_EQ(one.lower, FileTimeFromUnix(std::mktime(&midnight), 0));
    EXPECT_FALSE(one.Contains(one.lower - 1));
}

TEST_F(FindFilesSearchTest, FindsTheSameSetAsFind) {
    // Comparing with find -iname checks case-insensitive matching (gamma.TXT) and that the FIFO,
    // the unresolvable links and the non-UTF-8 name are reported as find reports them; -mindepth 1
    // keeps the root itself out.
    for (const char* pattern : {"*.txt", "alpha*", "*a*", "loop*"}) {
        const CollectingSink sink = Run(RecordFor(pattern));
        EXPECT_EQ(sink.Paths(), FindListing(root_ + " -mindepth 1 -iname '" + pattern + "'")) << pattern;
    }
}

TEST_F(FindFilesSearchTest, ReportsHitsByteExactWithTheirStatus) {
    // "caf*" holds a wildcard, so nothing is padded and beta.log and deep must match whole names,
    // not substrings.
    const CollectingSink sink = Run(RecordFor("caf*,beta.log,deep"));
    ASSERT_EQ(sink.hits.size(), 3u);
    for (const FindHit& hit : sink.hits) {
        if (hit.name == "beta.log") {
            EXPECT_EQ(hit.folder, root_);
            EXPECT_EQ(hit.size, 5000u);
            // The modification time set by SetTimes comes back as FileTimeFromUnix of the same
            // second.
            EXPECT_EQ(hit.times[int(DateKind::Modified)], FileTimeFromUnix(1'265'000'000, 0));
            EXPECT_FALSE(hit.isFolder);
        } else if (hit.name == "deep") {
            EXPECT_EQ(hit.folder, root_ + "/sub");
            EXPECT_TRUE(hit.isFolder);
        } else {
            EXPECT_EQ(hit.name, kNonUtf8Name);
            // The stored name bytes rebuild a path that exists, so nothing was converted on the
            // way.
            EXPECT_TRUE(fs::exists(hit.Path()));
        }
    }
}

TEST_F(FindFilesSearchTest, UnreadableFolderYieldsNothing) {
    if (RunningAsRoot()) GTEST_SKIP() << "the unreadable folder is readable by root";
    // Neither a match-all listing nor a name search for the file inside the folder may reach it.
    EXPECT_EQ(Run(RecordFor("*")).Relative(root_).count("locked/secret.txt"), 0u);
    EXPECT_EQ(Run(RecordFor("secret")).hits.size(), 0u);
}

// What lies in the unreadable folder, which root reads all the same, is left out of the comparison.
std::set<std::string> OutsideLocked(std::set<std::string> paths) {
    std::erase_if(paths, [](const std::string& path) { return path.starts_with("locked/"); });
    return paths;
}

TEST_F(FindFilesSearchTest, ConstraintsPickTheirItems) {
    // Each case below starts from a match-all search of the tree root and changes one constraint;
    // with any size window set, folders drop out, yet files below them are still found.
    const FileTime year2005 = FileTimeFromUnix(1'104'537'600, 0);
    struct Case {
        const char* what;
        std::function<void(FindRecord&)> change;
        std::set<std::string> expected;
    } cases[] = {
        {"everything", [](FindRecord&) {},
         {"alpha.txt", "beta.log", "sub", "sub/alpha2.txt", "sub/deep", "sub/deep/gamma.TXT", kNonUtf8Name,
          "locked", "pipe.txt", "loop.txt", "loop2", "linkdir"}},
        {"not recursive", [](FindRecord& r) { r.patterns = {"*alpha*"}, r.recursive = false; }, {"alpha.txt"}},
        {"at least 2 kB: no folders, but below them",
         [](FindRecord& r) { r.sizeWindow = SizeWindowOf(SizeLimitKind::AtLeast, 2); },
         {"beta.log", "sub/alpha2.txt"}},
        {"at most 1 kB on .txt: the FIFO and the empty file too",
         [](FindRecord& r) { r.patterns = {"*.txt"}, r.sizeWindow = SizeWindowOf(SizeLimitKind::AtMost, 1); },
         {"alpha.txt", "sub/deep/gamma.TXT", kNonUtf8Name, "pipe.txt", "loop.txt"}},
        {"modified 2005 or later, before 2012",
         [=](FindRecord& r) {
             // "*.*" keeps out the dot-less folders, whose times are those of the test run, and
             // the dot-less links.
             r.patterns = {"*.*"};
             // beta.log's 1'265'000'000 lies inside; alpha.txt's 988'000'000 is below and
             // alpha2.txt's 1'430'000'000 is above.
             r.dateWindow = FindDateWindow{year2005, FileTimeFromUnix(1'330'000'000, 0)};
         },
         {"beta.log"}},
        {"accessed before 2005",
         [=](FindRecord& r) { r.dateWindow = FindDateWindow{1, year2005}, r.dateKind = DateKind::Accessed; },
         {"alpha.txt", "beta.log"}},
        {"text, with case: never the FIFO, never the locked folder",
         [](FindRecord& r) { r.text = FindTextConstraint{"needle", {true, false, false}}; }, {"alpha.txt"}},
        {"text, without case",
         [](FindRecord& r) { r.text = FindTextConstraint{"needle", {false, false, false}}; },
         {"alpha.txt", "sub/alpha2.txt"}},
        {"text and name", [](FindRecord& r) {
             // Of the *2* names only alpha2.txt holds the word, found despite the different case.
             r.patterns = {"*2*"}, r.text = FindTextConstraint{"NEEDLE", {false, true, false}};
         }, {"sub/alpha2.txt"}},
    };
    for (const Case& c : cases) {
        FindRecord record = RecordFor("*");
        c.change(record);
        // Locked entries are dropped because under root they are found all the same.
        EXPECT_EQ(OutsideLocked(Run(record).Relative(root_)), c.expected) << c.what;
    }
}

TEST_F(FindFilesSearchTest, LooksInEachFolderInTurnAndSkipsWhatIsNotOne) {
    FindRecord record = RecordFor("*.txt");
    // The expected hits are deep's file, nothing from the missing path, the plain file or the
    // directory link, then sub's two files; gamma.TXT appears twice, so a file reached from two
    // look-in folders is not merged.
    record.lookInFolders = {root_ + "/sub/deep", root_ + "/missing", root_ + "/alpha.txt", root_ + "/linkdir", root_ + "/sub"};
    const CollectingSink sink = Run(record);
    std::vector<std::string> found;
    for (const FindHit& hit : sink.hits) found.push_back(hit.Path());
    EXPECT_EQ(found, (std::vector<std::string>{root_ + "/sub/deep/gamma.TXT", root_ + "/sub/alpha2.txt",
                                               root_ + "/sub/deep/gamma.TXT"}));
    // The first folder announced is the first look-in folder.
    EXPECT_EQ(sink.searched.front(), root_ + "/sub/deep");
}

std::string MakeManyFiles(int count) {
    const std::string root = CurrentTestRoot() + "/many";
    // Spreads the files over seven folders d0..d6 by i % 7, each file holding one byte.
    for (int i = 0; i < count; ++i) WriteFileBytes(root + "/d" + std::to_string(i % 7) + "/f" + std::to_string(i), "n");
    return root;
}

TEST(FindFilesBatches, ArriveInBatchesThatAddUp) {
    const std::string root = MakeManyFiles(1000);
    FindRecord record;
    record.patterns = {"f*"};
    record.lookInFolders = {root};
    CollectingSink sink;
    // Pattern "f*" leaves out the d folders, so exactly 1000 hits come back, as ten full batches
    // of the 100 cap.
    EXPECT_EQ(RunFindFiles(record, sink, {}, FindBatching{100, 60'000}), FindOutcome::Finished);
    EXPECT_EQ(sink.hits.size(), 1000u);
    EXPECT_EQ(sink.batchSizes.size(), 10u);
    for (std::size_t size : sink.batchSizes) EXPECT_EQ(size, 100u);
}

TEST(FindFilesBatches, CancelStopsEarlyAndKeepsTheHits) {
    const std::string root = MakeManyFiles(500);
    FindRecord record;
    record.lookInFolders = {root};
    int asked = 0;
    CollectingSink sink;
    // The callback counts its calls and answers true from the 51st; hits found before that are
    // kept and delivered, not discarded.
    EXPECT_EQ(RunFindFiles(record, sink, [&] { return ++asked > 50; }), FindOutcome::Cancelled);
    EXPECT_GT(sink.hits.size(), 0u);
    EXPECT_LT(sink.hits.size(), 60u);
    // Exactly 51 calls show the engine asks once per entry and stops at the first true answer.
    EXPECT_EQ(asked, 51);  // no entry is looked at once cancelled
}

TEST(FindFilesBatches, CancelStopsTheScanOfALargeFile) {
    const std::string root = CurrentTestRoot() + "/large";
    // 8 << 20 = 8,388,608 bytes, many read blocks long.
    WriteFileBytes(root + "/big", std::string(8 << 20, 'x'));
    FindRecord record;
    record.lookInFolders = {root};
    // "absent" never occurs, so without a cancel the whole file would be scanned.
    record.text = FindTextConstraint{"absent", {true, false, true}};
    int asked = 0;
    CollectingSink sink;
    // Two answers for the walk (the root and the file), then the scan's first blocks.
    EXPECT_EQ(RunFindFiles(record, sink, [&] { return ++asked > 5; }), FindOutcome::Cancelled);
    // Six calls: two for the walk, three during the scan, and the sixth that answers true, so the
    // scan polls between blocks rather than only per file.
    EXPECT_EQ(asked, 6);
}

// Serialises AddHits, which the worker calls from its own thread while the test thread may read
// the sink.
class SignallingSink : public CollectingSink {
public:
    void AddHits(std::vector<FindHit>&& hits) override {
        std::lock_guard lock(mutex);
        CollectingSink::AddHits(std::move(hits));
    }
    std::mutex mutex;
};

TEST(FindFilesWorker, RunsToTheEndOrUntilCancelled) {
    const std::string root = MakeManyFiles(300);
    FindRecord record;
    record.lookInFolders = {root};
    SignallingSink sink;
    std::atomic<int> finishedCount{0};
    std::atomic<FindOutcome> outcome{FindOutcome::Cancelled};
    {
        // The callback records each run's outcome; outcome starts as Cancelled, so Finished can
        // only come from the callback.
        FindFilesWorker worker(record, sink, [&](FindOutcome o) { outcome = o, ++finishedCount; });
        worker.Start();
        worker.Join();
        EXPECT_FALSE(worker.Running());
    }
    EXPECT_EQ(finishedCount, 1);
    EXPECT_EQ(outcome, FindOutcome::Finished);
    // No pattern is set, so all 300 files and the 7 folders match.
    EXPECT_EQ(sink.hits.size(), 307u);  // the files and the seven folders

    SignallingSink cancelledSink;
    FindFilesWorker worker(record, cancelledSink, [&](FindOutcome o) { outcome = o, ++finishedCount; });
    // Cancel before Start: the run ends Cancelled with no hits and still calls the callback once.
    worker.Cancel();
    worker.Start();
    worker.Join();
    EXPECT_EQ(finishedCount, 2);
    EXPECT_EQ(outcome, FindOutcome::Cancelled);
    EXPECT_TRUE(cancelledSink.hits.empty());
}

}  // namespace
}  // namespace quorvane
