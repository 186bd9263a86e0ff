#pragma once
// The one find routine of the editor, on top of the control's forward-only
// search: a backward search by windows from the range end, and a cyclic
// search that continues once from the other end. The options come from the
// shared EditorSettings at every call (bSearchBackwards, bCyclicSearch,
// matchCase, wholeWords), so a caller may switch one for a while.
#include <string_view>

#include "editor/EditorSettings.h"
#include "editor/TextControl.h"
#include "core/UserPort.h"

namespace quorvane {

inline constexpr const char* kCursorWarpedText = "Cursor warped round the file";
inline constexpr const char* kTextNotFoundText = "The specified text cannot be located.";

class TextFinder {
public:
    TextFinder(TextControl& control, UserPort& port, const EditorSettings& settings)
        : control_(control), port_(port), settings_(settings) {}

    // The match inside [start, end] (forward: the first; backward: the last
    // one ending at or before end), or -1. No messages; the selection stays.
    TextPos FindInRange(std::string_view text, TextPos start, TextPos end) const;

    // Searches from the selection (limit: a range end, -1 for the text's end),
    // selects the match and returns its position, or -1 with the selection
    // unchanged. With report on, a wrap and a miss are told in the status bar.
    TextPos Search(std::string_view text, TextPos limit, bool report);

    // Window length of the backward search for a text of length n.
    static TextPos BackwardWindow(TextPos textLength);

private:
    TextPos FindLastInRange(std::string_view text, TextPos length, TextPos start, TextPos end, TextPos first) const;
    TextPos LastMatchEndingBy(std::string_view text, TextPos length, TextPos from, TextPos end, TextPos found) const;

    TextControl& control_;
    UserPort& port_;
    const EditorSettings& settings_;
};

}  // namespace quorvane
