/*
 * Selects the files in a pane whose contents hold a text. SelectFilesContainingText parses the
 * type list, then unselects everything with selection reactions suspended. Inside a long-operation
 * scope it runs ScanEntries between status-progress calls and applies the found rows as one
 * selection vector. ScanEntries counts type matches apart from hits, so the closing message can
 * tell "no type matches" from "no file contains it".
 */
#include "search/PaneTextSearch.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "panes/LongPaneOperation.h"
#include "panes/Pane.h"
#include "panes/TemporaryCopy.h"
#include "panes/VisualFilter.h"
#include "search/GrepSettings.h"
#include "search/TextScan.h"

namespace quorvane {
namespace {

struct ScanOutcome {
    // typeMatches also counts files that passed the filter but had no readable path.
    int typeMatches = 0;
    std::vector<int> foundRows;
};

// Scans the files of the list that match types, stepping the progress per
// entry; stops at Esc with what it found until then.
ScanOutcome ScanEntries(Pane& pane, const VisualFilter& types, const TextSearchRequest& request) {
    UserPort& port = pane.Port();
    const PaneList& list = pane.List();
    const TextMatcher matcher(request.text, request.options.matchCase, request.options.wholeWords);
    const CancelCheck escape = [&port] { return port.PollEscape(); };
    ProgressAccumulator progress(port, list.Count());
    ScanOutcome outcome;
    for (int row = 0; row < list.Count(); ++row) {
        const PaneItem& item = *list.At(row);
        // Progress is stepped before any skip, so it reaches the full count.
        progress.ItemDone();
        if (item.IsFolder() || !types.Matches(item.name)) continue;
        ++outcome.typeMatches;
        std::optional<std::string> path = pane.ItemPath(item);
        // Inside an archive the text is looked for in the item's temporary copy.
        if (!path && pane.ShowsArchive()) path = TemporaryCopy::OfVirtualItem(*list.At(row), pane.General());
        if (!path) continue;
        // The escape check is passed in as well, so a long file can be cancelled during its scan.
        const ScanResult result = ScanPathForText(*path, FinalLink::Follow, matcher, request.options.searchNonText, escape);
        if (result == ScanResult::Cancelled) break;
        if (result == ScanResult::Found) outcome.foundRows.push_back(row);
        // Esc is also polled between files, so the loop stops even when each scan is short.
        if (port.PollEscape()) break;
    }
    return outcome;
}

}  // namespace

std::string FileTypesFromInput(std::string_view typed) {
    // For example, "  *.cpp" becomes "*.cpp" and "   " becomes "*.*"; trailing blanks are kept.
    const std::size_t first = typed.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::string(kAllFileTypes);
    return std::string(typed.substr(first));
}

void SelectFilesContainingText(Pane& pane, const TextSearchRequest& request,
                               const std::function<void(int row)>& bringIntoView) {
    UserPort& port = pane.Port();
    const std::optional<VisualFilter> types = VisualFilter::Parse(request.fileTypes);
    if (!types) {
        port.ReportMessage(std::string(kInvalidFileFilterMessage), true);
        return;
    }
    PaneSelection& selection = pane.Selection();
    // The suspension lasts to the end of the function and covers both UnselectAll and ApplyRows.
    PaneSelection::Suspension noReactions(selection);
    selection.UnselectAll();
    ScanOutcome outcome;
    {
        LongPaneOperation operation(port, {&pane});
        port.BeginStatusProgress(std::string(kScanningContentsText));
        outcome = ScanEntries(pane, *types, request);
        port.EndStatusProgress();
        // Applied at once: the list takes a scattered selection in one pass.
        std::vector<std::int8_t> wanted(static_cast<std::size_t>(pane.List().Count()), -1);
        for (int row : outcome.foundRows) wanted[static_cast<std::size_t>(row)] = 1;
        selection.ApplyRows(wanted);
    }
    // The order of the checks picks the message: no type match is reported before no content
    // match.
    if (outcome.typeMatches == 0) {
        port.ReportMessage(std::string(kNoTypeMatchMessage), true);
    } else if (outcome.foundRows.empty()) {
        port.ReportMessage(std::string(kNoFileContainsMessage), true);
    } else {
        if (bringIntoView) bringIntoView(outcome.foundRows.front());
        port.ReportMessage(std::string(kFilesSelectedMessage), true);
    }
}

}  // namespace quorvane
