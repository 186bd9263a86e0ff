/*
 * Runs the editor's find over a viewed file. Search turns the selection and direction into a byte
 * range, pauses the line index while it runs, and calls InRange once, and on a miss a second time
 * over the part skipped when the search is cyclic. InRange runs a FileTextSearch with the case and
 * whole-word settings and a PortFeedback that shows progress and polls Esc. A stop by Esc is kept
 * in stopped_, which makes any further InRange of the same Search return nothing and suppresses
 * the status messages.
 */
#include "editor/FileFinder.h"

#include "editor/FileTextModel.h"
#include "editor/FileTextSearch.h"
#include "editor/TextFinder.h"

namespace quorvane {

namespace {

// Progress once the search is long, a step per tenth, and Esc after every window.
class PortFeedback : public SearchFeedback {
public:
    explicit PortFeedback(UserPort& port) : port_(port) {}
    ~PortFeedback() override {
        if (shown_) port_.EndStatusProgress();
    }

    bool Continue(std::uint64_t done, std::uint64_t total) override {
        if (total < FileFinder::kProgressFrom) return true;
        if (!shown_) {
            port_.BeginStatusProgress(kSearchingText);
            shown_ = true;
        }
        // Steps the status bar once per tenth reached, catching up when done jumps over several:
        // with total 100 and done 35, steps_ goes from 0 to 3.
        for (; steps_ < 10 && done * 10 >= (steps_ + 1) * total; ++steps_) port_.StepStatusProgress();
        return !port_.PollEscape();
    }

private:
    UserPort& port_;
    bool shown_ = false;
    std::uint64_t steps_ = 0;
};

}  // namespace

std::optional<ByteRange> FileFinder::InRange(std::string_view text, std::uint64_t start, std::uint64_t end) {
    if (stopped_) return std::nullopt;
    FileTextSearch search(model_, text, FindOptions{settings_.matchCase, settings_.wholeWords});
    PortFeedback feedback(port_);
    // A backward search takes the last match in the range, a forward one the first.
    FileMatch match = settings_.bSearchBackwards ? search.Last(start, end, &feedback) : search.First(start, end, &feedback);
    stopped_ = match.stopped;
    if (!match.Found()) return std::nullopt;
    const auto at = static_cast<std::uint64_t>(match.offset);
    return ByteRange{at, at + match.length};
}

std::optional<ByteRange> FileFinder::Search(std::string_view text, ByteRange selection, bool report) {
    stopped_ = false;
    // The line index reads the same file; the search the user waits for goes first.
    model_.Index().SetPaused(true);
    struct Resume {
        FileLineIndex& index;
        ~Resume() { index.SetPaused(false); }
    } resume{model_.Index()};
    const std::uint64_t length = model_.Length();
    std::uint64_t start = 0, end = 0;
    if (settings_.bSearchBackwards) {
        end = selection.start;
    } else {
        // A forward search starts one byte past a non-empty selection so that the match already
        // selected is not found again.
        start = selection.Empty() ? selection.start : selection.start + 1;
        end = length;
    }
    std::optional<ByteRange> found = InRange(text, start, end);
    if (!found && !stopped_ && settings_.bCyclicSearch) {
        // The second pass covers what the first skipped: backwards from the selection start to the
        // file end, forwards from 0 up to the first pass's start.
        found = settings_.bSearchBackwards ? InRange(text, selection.start, length) : InRange(text, 0, start);
        if (found && report) port_.ShowStatusMessage(kCursorWarpedText, true);
    }
    if (!found && report && !stopped_) port_.ShowStatusMessage(kTextNotFoundText, true);
    return found;
}

}  // namespace quorvane
