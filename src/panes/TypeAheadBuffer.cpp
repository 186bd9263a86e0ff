/*
 * Add keeps the search text together with the time of the last key. FindTypeAheadMatch compares
 * the case-folded text against each entry's case-folded display name, starting after the focused
 * row.
 */
#include "panes/TypeAheadBuffer.h"

#include "core/CaseFolding.h"

namespace quorvane {

const std::string& TypeAheadBuffer::Add(char letter, Clock::time_point now) {
    // The first key, or one more than kResetPause after the last, restarts the text at ".". A gap
    // of exactly one second still continues it.
    if (!lastKey_ || now - *lastKey_ > kResetPause) text_ = ".";
    lastKey_ = now;
    text_.push_back(letter);
    return text_;
}

int FindTypeAheadMatch(const std::vector<PaneItem*>& entries, int focused, std::string_view text) {
    const int count = static_cast<int>(entries.size());
    if (count == 0) return -1;
    const std::string wanted = FoldKey(text);
    // An out-of-range focused, such as -1, starts at row 0. With 3 entries and focused 1, the rows
    // tried are 2, 0, 1.
    const int start = focused >= 0 && focused < count ? focused + 1 : 0;
    for (int step = 0; step < count; ++step) {
        int row = (start + step) % count;
        if (FoldKey(entries[static_cast<std::size_t>(row)]->DisplayName()).find(wanted) != std::string::npos) return row;
    }
    return -1;
}

}  // namespace quorvane
