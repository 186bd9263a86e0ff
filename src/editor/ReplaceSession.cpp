/*
 * Carries out the Replace dialog's steps on the text control. Open makes the current selection
 * either a proposed find text or a range. Find Next, Replace and Replace All search up to
 * SearchLimit and keep the range end in step with each replacement, while the settings' backward
 * and cyclic flags are switched as needed.
 */
#include "editor/ReplaceSession.h"

#include "core/CaseFolding.h"

namespace quorvane {

ReplaceSession::ReplaceSession(TextControl& control, TextFinder& finder, EditorSettings& settings)
    : control_(control), finder_(finder), settings_(settings) {}

std::optional<std::string> ReplaceSession::Open() {
    TextRange selection = control_.GetSelection();
    if (selection.Empty()) return std::nullopt;
    // A selection within one line is only a proposal: no range is set, so rangeEnd_ stays -1 and
    // HasRange is false.
    if (control_.LineFromChar(selection.start) == control_.LineFromChar(selection.end))
        return control_.GetSelectedText();
    rangeStart_ = selection.start;
    rangeEnd_ = selection.end;
    applyToSelection_ = true;
    settings_.bSearchBackwards = false;
    control_.SetSelection(rangeStart_, rangeStart_);
    return std::nullopt;
}

void ReplaceSession::SetApplyToSelection(bool on) {
    if (!HasRange()) return;
    applyToSelection_ = on;
    if (on) {
        control_.SetSelection(rangeStart_, rangeStart_);
        settings_.bSearchBackwards = false;
    }
}

void ReplaceSession::SetTexts(std::string findText, std::string replacement) {
    findText_ = std::move(findText);
    replacement_ = std::move(replacement);
}

bool ReplaceSession::SelectionEqualsFindText() const {
    std::string selected = control_.GetSelectedText();
    return settings_.matchCase ? selected == findText_ : EqualsFolded(selected, findText_);
}

bool ReplaceSession::FindNext(bool report) {
    if (finder_.Search(findText_, SearchLimit(), report) >= 0) return true;
    if (applyToSelection_) control_.SetSelection(rangeStart_, rangeStart_);
    return false;
}

bool ReplaceSession::Replace(bool report, bool* replaced) {
    bool equal = !findText_.empty() && SelectionEqualsFindText();
    if (equal) {
        TextPos start = control_.GetSelection().start;
        control_.ReplaceSelection(replacement_, false);
        // The range end moves by the difference in length that TextLengthOf gives, so later
        // matches inside the range stay inside it.
        if (HasRange()) rangeEnd_ += TextLengthOf(replacement_) - TextLengthOf(findText_);
        // A backward search goes on before the new text, or a replacement
        // holding the find text would be found again and again.
        if (settings_.bSearchBackwards) control_.SetSelection(start, start);
    }
    if (replaced) *replaced = equal;
    return FindNext(report);
}

// The loop ends at the first failed search; a pass whose selection differs from the find text, the
// first one among them, only searches and adds nothing to the count.
int ReplaceSession::ReplaceAll() {
    bool cyclic = settings_.bCyclicSearch;
    settings_.bCyclicSearch = false;
    int count = 0;
    for (;;) {
        bool replaced = false;
        bool found = Replace(false, &replaced);
        if (replaced) ++count;
        if (!found) break;
    }
    settings_.bCyclicSearch = cyclic;
    return count;
}

void ReplaceSession::Close() {
    if (HasRange() && applyToSelection_) control_.SetSelection(rangeStart_, rangeEnd_);
}

// count 3 gets the plural s; counts 1 and 0 get none.
std::string ReplacedCountText(int count) {
    return std::to_string(count) + " occurence" + (count > 1 ? "s" : "") + " have been replaced.";
}

}  // namespace quorvane

namespace quorvane {

// Example: height 200 with the match at 500 returns 500 - 20 - 200 = 280, above the match; height
// 600 at 500 on a screen ending at 1200 returns 540, below it; when neither fits, nullopt.
std::optional<int> DialogTopOffMatch(int dialogHeight, int pointY, int screenBottom) {
    if (dialogHeight < pointY) return pointY - 20 - dialogHeight;
    if (pointY + 40 + dialogHeight <= screenBottom) return pointY + 40;
    return std::nullopt;
}

}  // namespace quorvane
