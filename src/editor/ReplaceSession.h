#pragma once
// The state and steps of one Replace dialog: the range of a multi-line
// selection it was opened with, "Apply to current selection only", Find
// Next, Replace and Replace All. The dialog shows the state; this does the
// work on the control through the find routine.
#include <optional>
#include <string>

#include "editor/EditorSettings.h"
#include "editor/TextControl.h"
#include "editor/TextFinder.h"

namespace quorvane {

class ReplaceSession {
public:
    ReplaceSession(TextControl& control, TextFinder& finder, EditorSettings& settings);

    // Opening: a one-line selection proposes the find text; a multi-line
    // selection becomes the range (box checked, backward search off, the
    // selection collapsed to the range start).
    std::optional<std::string> Open();
    bool HasRange() const { return rangeEnd_ != -1; }
    TextPos RangeStart() const { return rangeStart_; }
    TextPos RangeEnd() const { return rangeEnd_; }
    bool ApplyToSelection() const { return applyToSelection_; }
    // Checking collapses the selection to the range start, switches backward
    // search off and limits the search to the range end; unchecking lifts the limit.
    void SetApplyToSelection(bool on);
    TextPos SearchLimit() const { return applyToSelection_ ? rangeEnd_ : -1; }

    void SetTexts(std::string findText, std::string replacement);
    const std::string& FindText() const { return findText_; }
    bool SelectionEqualsFindText() const;

    // Search(find text, limit); on a miss in range mode the selection
    // collapses to the range start. True when something was found.
    bool FindNext(bool report);
    // Replaces a selection equal to the find text (not undoable), then
    // Find Next. replaced tells whether a replacement was made.
    bool Replace(bool report, bool* replaced = nullptr);
    // Every remaining match (cyclic search off meanwhile); the count made.
    int ReplaceAll();
    // Closing in range mode with the box checked selects the range again.
    void Close();

private:
    TextControl& control_;
    TextFinder& finder_;
    EditorSettings& settings_;
    TextPos rangeStart_ = 0;
    TextPos rangeEnd_ = -1;
    bool applyToSelection_ = false;
    std::string findText_;
    std::string replacement_;
};

// "%d occurence%s have been replaced."
std::string ReplacedCountText(int count);

}  // namespace quorvane

namespace quorvane {

// Where a dialog goes so that it does not cover a match whose top is at
// pointY on a screen ending at screenBottom: its new top, or nullopt to stay.
std::optional<int> DialogTopOffMatch(int dialogHeight, int pointY, int screenBottom);

}  // namespace quorvane
