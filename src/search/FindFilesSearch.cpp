/*
 * Runs a Find files search. A FindWalk sink receives each entry from the tree walker, announces
 * the folders it enters and tests every deeper entry: the name first, then the status, date and
 * size, and the file's text last. Hits are queued and handed to the FindHitSink in three cases:
 * when the queue fills, when its oldest hit has waited long enough at a cancellation check, and
 * once more after the last folder. A cancelled text scan or a true cancel callback sets a stop
 * flag; the flag ends the current walk and skips the remaining folders.
 */
#include "search/FindFilesSearch.h"

#include <chrono>

#include "panes/VisualFilter.h"
#include "search/TextScan.h"
#include "shell/FileTreeWalker.h"
#include "shell/RegularFile.h"
#include "shell/StatxTimes.h"

namespace quorvane {
namespace {

using Clock = std::chrono::steady_clock;

// Requested from statx when the walker's status lacks fields: the basic set plus the birth time.
constexpr unsigned kWantedStatus = STATX_BASIC_STATS | STATX_BTIME;

// The pattern list by the visual filter's rules: exclusions reject, one inclusion must match.
std::optional<VisualFilter> NameFilterOf(const std::vector<std::string>& patterns) {
    // With no patterns there is no filter, so every name passes; otherwise the pieces are rejoined
    // with commas for the filter's own parser.
    if (patterns.empty()) return std::nullopt;
    std::string joined;
    for (const std::string& pattern : patterns) {
        if (!joined.empty()) joined += ',';
        joined += pattern;
    }
    return VisualFilter::Parse(joined);
}

class FindWalk : public FileTreeSink {
public:
    FindWalk(const FindRecord& record, FindHitSink& sink, const std::function<bool()>& cancelled, FindBatching batching)
        : record_(record), sink_(sink), cancelled_(cancelled), batching_(batching),
          nameFilter_(NameFilterOf(record.patterns)) {
        // A matcher exists only when the record asks for text, and its presence is what makes Test
        // scan files.
        if (record.text) matcher_.emplace(record.text->text, record.text->options.matchCase, record.text->options.wholeWords);
    }

    WalkStep Enter(const WalkEntry& entry) override {
        // A look-in root is never itself a hit: a folder root is announced and entered, and any
        // other root is skipped.
        if (entry.depth == 0) {
            if (!entry.IsFolder()) return WalkStep::SkipFolder;
            sink_.Searching(entry.Path());
            return WalkStep::Continue;
        }
        const WalkStep tested = Test(entry);
        // Stop comes only from a cancelled text scan.
        if (tested == WalkStep::Stop) return tested;
        if (!entry.IsFolder()) return WalkStep::Continue;
        // Without recursion, folders at depth 1 can still be hits but are not entered.
        if (!record_.recursive) return WalkStep::SkipFolder;
        // A mount point is not announced as a folder being searched.
        if (!entry.mountPoint) sink_.Searching(entry.Path());
        return WalkStep::Continue;
    }

    // Unreadable folders and entries gone meanwhile simply yield nothing.
    WalkStep Failed(const WalkFailure&) override { return WalkStep::Continue; }

    bool Cancelled() override {
        // Once set, the stop flag stays set and the callback is no longer asked.
        if (!stopped_ && cancelled_ && cancelled_()) stopped_ = true;
        // The flush of a batch that has waited too long rides on this check, which runs after each
        // entry and before each text block.
        if (!pending_.empty() && Clock::now() - firstPending_ >= std::chrono::milliseconds(batching_.maximumWaitMs))
            Deliver();
        return stopped_;
    }

    void Deliver() {
        if (pending_.empty()) return;
        std::vector<FindHit> batch;
        // Swapping leaves pending_ empty with no capacity, hence the reserve for the next batch.
        batch.swap(pending_);
        sink_.AddHits(std::move(batch));
        pending_.reserve(batching_.maximumHits);
    }

    bool Stopped() const { return stopped_; }

private:
    WalkStep Test(const WalkEntry& entry) {
        // The name test comes first because it needs no system call.
        if (nameFilter_ && !nameFilter_->Matches(entry.name)) return WalkStep::Continue;
        const bool isFolder = entry.IsFolder();
        if (isFolder && !record_.FoldersCanBeHits()) return WalkStep::Continue;
        const struct statx* status = StatusOf(entry);
        if (!status) return WalkStep::Continue;
        const ItemTimes times = ItemTimesOf(*status);
        // ItemTimes is indexed by the DateKind value the record chose.
        if (record_.dateWindow && !record_.dateWindow->Contains(times[int(record_.dateKind)])) return WalkStep::Continue;
        if (record_.sizeWindow && !record_.sizeWindow->Contains(status->stx_size)) return WalkStep::Continue;
        if (matcher_) {
            const ScanResult found = ContainsText(entry, *status);
            // A cancelled scan stops the walk at once rather than at the next entry check.
            if (found == ScanResult::Cancelled) {
                stopped_ = true;
                return WalkStep::Stop;
            }
            if (found != ScanResult::Found) return WalkStep::Continue;
        }
        AddHit(entry, *status, times);
        return WalkStep::Continue;
    }

    // The walker looks only at folders; files are looked at once their name matched.
    const struct statx* StatusOf(const WalkEntry& entry) {
        constexpr unsigned kNeeded = STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_ATIME;
        // The walker's status is reused when it already holds the type, the size and both times.
        // Otherwise statx is called here into looked_, without following a final link or
        // triggering an automount, and the next call overwrites that result.
        if ((entry.status->stx_mask & kNeeded) == kNeeded) return entry.status;
        if (::statx(entry.parentFd, entry.name.data(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kWantedStatus, &looked_) != 0)
            return nullptr;  // gone meanwhile
        return &looked_;
    }

    // Only regular files are read (a FIFO or a device never is), and never through a link.
    ScanResult ContainsText(const WalkEntry& entry, const struct statx& status) {
        if (!S_ISREG(status.stx_mode)) return ScanResult::NotFound;
        const RegularFile file = OpenRegularFileAt(entry.parentFd, entry.name.data(), FinalLink::Refuse);
        if (!file.IsOpen()) return ScanResult::NotFound;
        // Asked before each block: a long scan also hands over the hits that wait meanwhile.
        return ScanFileForText(file, *matcher_, record_.text->options.searchNonText, [this] { return Cancelled(); });
    }

    void AddHit(const WalkEntry& entry, const struct statx& status, const ItemTimes& times) {
        const std::string& path = entry.Path();
        // For "/home/a/x.txt" with the name "x.txt" the length is 8, trimmed to 7 for "/home/a";
        // for "/x" it stays 1, which gives "/".
        std::size_t folderLength = path.size() - entry.name.size();
        if (folderLength > 1) --folderLength;  // the "/" before the name, unless the folder is "/"
        // The wait clock starts only with the first hit of a batch.
        if (pending_.empty()) firstPending_ = Clock::now();
        FindHit& hit = pending_.emplace_back();
        hit.folder.assign(path, 0, folderLength);
        hit.name.assign(entry.name);
        hit.size = status.stx_size;
        hit.times = times;
        hit.isFolder = entry.IsFolder();
        hit.isLink = S_ISLNK(status.stx_mode);
        if (pending_.size() >= batching_.maximumHits) Deliver();
    }

    const FindRecord& record_;
    FindHitSink& sink_;
    // Held by reference: RunFindFiles keeps the caller's callback alive for the whole walk.
    const std::function<bool()>& cancelled_;
    FindBatching batching_;
    std::optional<VisualFilter> nameFilter_;
    std::optional<TextMatcher> matcher_;
    std::vector<FindHit> pending_;
    Clock::time_point firstPending_;
    // Storage for StatusOf's own statx calls; it stays valid only until the next one.
    struct statx looked_ {};
    bool stopped_ = false;
};

}  // namespace

FindOutcome RunFindFiles(const FindRecord& record, FindHitSink& sink, const std::function<bool()>& cancelled,
                         FindBatching batching) {
    FindWalk walk(record, sink, cancelled, batching);
    WalkOptions options;
    options.lookAtEveryEntry = false;  // the listing's type is enough until a name matched
    for (const std::string& folder : record.lookInFolders) {
        // After a cancel, the remaining look-in folders are not walked.
        if (walk.Stopped()) break;
        FileTreeWalker(walk, options).Walk(folder);
    }
    // Hands over the hits still queued, whether the search finished or was cancelled.
    walk.Deliver();
    return walk.Stopped() ? FindOutcome::Cancelled : FindOutcome::Finished;
}

}  // namespace quorvane
