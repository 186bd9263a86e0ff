#pragma once
// A small reader of rich text (RTF) for the viewer: it keeps the text with
// bold, italic, underline, size, font face and colour, turns paragraphs and
// line breaks into "\n" and tabs into tabs, and skips pictures, font and
// style tables, document info and every other destination it does not show.
#include <string_view>
#include <vector>

#include "editor/TextControl.h"

namespace quorvane {

class RtfReader {
public:
    // Malformed input never fails: what can be read is returned.
    static std::vector<TextRun> Read(std::string_view rtf);
};

}  // namespace quorvane
