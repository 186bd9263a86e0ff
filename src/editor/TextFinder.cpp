/*
 * Finds text with the control's forward-only search. FindInRange gives the first match or, when
 * bSearchBackwards is set, steps windows back from the range end and then scans the window forward
 * for its last match. Search turns the selection into a range, retries once from the other end
 * when cyclic, selects the match and reports in the status bar.
 */
#include "editor/TextFinder.h"

#include <algorithm>

namespace quorvane {

namespace {

constexpr TextPos kBackwardWindow = 1024;

FindOptions OptionsOf(const EditorSettings& settings) { return FindOptions{settings.matchCase, settings.wholeWords}; }

}  // namespace

// The window is at least 1024 and at least twice the searched length, so consecutive windows still
// move back: a 5-character text gives 1024, a 2000-character one 4000.
TextPos TextFinder::BackwardWindow(TextPos textLength) {
    return textLength >= kBackwardWindow ? 2 * textLength : kBackwardWindow;
}

TextPos TextFinder::FindInRange(std::string_view text, TextPos start, TextPos end) const {
    TextPos length = TextLengthOf(text);
    if (length == 0 || start < 0 || end < start) return -1;
    TextPos first = control_.FindText(TextRange{start, end}, text, OptionsOf(settings_));
    // The forward match bounds the backward search: no match lies before it, so the windows stop
    // there.
    if (!settings_.bSearchBackwards || first < 0) return first;
    return FindLastInRange(text, length, start, end, first);
}

// Windows from the range end towards the first match; consecutive windows
// overlap by length - 1 characters so a match across a boundary is seen.
TextPos TextFinder::FindLastInRange(std::string_view text, TextPos length, TextPos /*start*/, TextPos end,
                                    TextPos first) const {
    TextPos window = BackwardWindow(length);
    TextPos k = end;
    for (;;) {
        // Example: end 5000, length 5, window 1024 and first 10 search [3976, 5000], then [2956,
        // 3980], and so on.
        TextPos windowStart = std::max(k - window, first);
        TextPos found = control_.FindText(TextRange{windowStart, k}, text, OptionsOf(settings_));
        if (found >= 0) return LastMatchEndingBy(text, length, found, k, found);
        TextPos next = windowStart + length - 1;
        if (next < first + length || next >= k) return -1;
        k = next;
    }
}

TextPos TextFinder::LastMatchEndingBy(std::string_view text, TextPos length, TextPos from, TextPos end,
                                      TextPos found) const {
    TextPos last = found;
    // Each retry starts one past the last match, so overlapping matches count, and it stops once
    // no match of this length fits before end.
    for (TextPos next = from + 1; next + length <= end; next = last + 1) {
        TextPos again = control_.FindText(TextRange{next, end}, text, OptionsOf(settings_));
        if (again < 0) break;
        last = again;
    }
    return last;
}

TextPos TextFinder::Search(std::string_view text, TextPos limit, bool report) {
    TextRange selection = control_.GetSelection();
    TextPos textLength = control_.TextLength();
    TextPos length = TextLengthOf(text);
    TextPos start = 0, end = 0;
    if (settings_.bSearchBackwards) {
        end = selection.start;
    } else {
        // Starting one past a non-empty selection keeps a selected match from being found again.
        start = selection.Empty() ? selection.start : selection.start + 1;
        end = limit == -1 ? textLength : limit;
    }
    TextPos found = FindInRange(text, start, end);
    // The wrap runs only without a limit, over the part the first search left out.
    if (found < 0 && settings_.bCyclicSearch && limit == -1) {
        found = settings_.bSearchBackwards ? FindInRange(text, selection.start, textLength) : FindInRange(text, 0, start);
        if (found >= 0 && report) port_.ShowStatusMessage(kCursorWarpedText, true);
    }
    if (found < 0) {
        if (report) port_.ShowStatusMessage(kTextNotFoundText, true);
        return -1;
    }
    control_.SetSelection(found, found + length);
    control_.ScrollCaretIntoView();
    return found;
}

}  // namespace quorvane
