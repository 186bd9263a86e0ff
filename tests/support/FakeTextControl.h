/*
 * Emulates a text control over one std::string: text, selection and line queries are all computed
 * from the string, and positions are clamped into it. Editing through ReplaceSelection sets the
 * modified flag and logs undoable replacements, typed text is only logged, and Copy fills a string
 * clipboard. Undo, redo, cut and paste do nothing, and display calls are ignored or return fixed
 * values. Tests can read and set the public fields directly to arrange state or check results.
 */
#pragma once
// A text control over a plain string for logic tests of the editing
// commands: ASCII texts, positions are byte offsets, "\n" breaks lines.
// Clipboard, undo and formatting calls are recorded, not performed.
#include <algorithm>
#include <string>
#include <vector>

#include "editor/TextControl.h"

namespace testing_support {

class FakeTextControl : public quorvane::TextControl {
public:
    using TextPos = quorvane::TextPos;
    using TextRange = quorvane::TextRange;

    explicit FakeTextControl(std::string text = {}) : text_(std::move(text)) {}

    std::string text_;
    TextRange selection_;
    bool modified_ = false;
    bool readOnly_ = false;
    bool wordWrap_ = true;
    bool acceptTabStops_ = true;
    int tabStopWidth_ = 0;
    std::string clipboard_;
    std::vector<std::string> typed_;
    std::vector<std::string> undoableReplacements_;
    quorvane::Colorref textColor_ = 0, background_ = 0;
    quorvane::CharFormat format_;

    void SetListener(quorvane::TextControlListener*) override {}
    // Replacing the whole text also resets the selection to its default range.
    void SetText(const std::string& utf8) override { text_ = utf8, selection_ = {}; }
    void SetFormattedText(const std::vector<quorvane::TextRun>&) override {}
    std::string GetText() const override { return text_; }
    std::string GetTextRange(TextRange r) const override {
        // Out-of-range or reversed ends are clamped and ordered first, so any range gives a valid
        // substring.
        const TextRange c = Clamped(r.start, r.end);
        return text_.substr(static_cast<std::size_t>(c.start), static_cast<std::size_t>(c.end - c.start));
    }
    TextPos TextLength() const override { return static_cast<TextPos>(text_.size()); }
    void SetTextLimit(TextPos) override {}

    TextRange GetSelection() const override { return selection_; }
    // Clamping orders the two ends, so the caret direction of a backward selection is lost.
    void SetSelection(TextPos anchor, TextPos caret) override { selection_ = Clamped(anchor, caret); }
    std::string GetSelectedText() const override { return GetTextRange(selection_); }
    void SelectAll() override { selection_ = {0, TextLength()}; }
    // The read-only flag is not checked, and the caret ends after the inserted text: on "abcd"
    // with selection {1,3}, inserting "X" gives "aXd" and selection {2,2}.
    void ReplaceSelection(const std::string& utf8, bool canUndo) override {
        text_.replace(static_cast<std::size_t>(selection_.start),
                      static_cast<std::size_t>(selection_.end - selection_.start), utf8);
        const TextPos end = selection_.start + static_cast<TextPos>(utf8.size());
        selection_ = {end, end};
        modified_ = true;
        if (canUndo) undoableReplacements_.push_back(utf8);
    }
    void PostTypedText(const std::string& utf8) override { typed_.push_back(utf8); }
    // Clearing is an undoable replacement with nothing, so it too sets modified and logs an empty
    // replacement.
    void Clear() override { ReplaceSelection("", true); }
    void ScrollCaretIntoView() override {}
    quorvane::ScreenPoint PositionToScreen(TextPos) const override { return {}; }

    // Lines are newline count plus one, so empty text has one line and a trailing newline adds an
    // empty last line.
    int LineCount() const override { return static_cast<int>(std::count(text_.begin(), text_.end(), '\n')) + 1; }
    int LineFromChar(TextPos pos) const override {
        pos = std::clamp<TextPos>(pos, 0, TextLength());
        return static_cast<int>(std::count(text_.begin(), text_.begin() + pos, '\n'));
    }
    TextPos LineIndex(int line) const override {
        // Returns -1 outside the line range; otherwise it steps past one newline per earlier line.
        if (line < 0 || line >= LineCount()) return -1;
        std::size_t at = 0;
        for (int i = 0; i < line; ++i) at = text_.find('\n', at) + 1;
        return static_cast<TextPos>(at);
    }
    TextPos LineLength(int line) const override {
        const TextPos start = LineIndex(line);
        if (start < 0) return -1;
        const std::size_t end = text_.find('\n', static_cast<std::size_t>(start));
        // The length excludes the newline, and the last line runs to the end of the text.
        return static_cast<TextPos>(end == std::string::npos ? text_.size() : end) - start;
    }
    std::string GetLine(int line) const override {
        const TextPos start = LineIndex(line);
        return start < 0 ? std::string() : GetTextRange({start, start + LineLength(line)});
    }
    // Options are ignored and the search is case-sensitive; a match counts only if it ends at or
    // before range.end, otherwise -1.
    TextPos FindText(TextRange range, std::string_view utf8, quorvane::FindOptions) const override {
        const std::size_t at = text_.find(utf8, static_cast<std::size_t>(range.start));
        return at == std::string::npos || static_cast<TextPos>(at + utf8.size()) > range.end ? -1
                                                                                            : static_cast<TextPos>(at);
    }

    void SetCharFormat(const quorvane::CharFormat& format) override { format_ = format; }
    quorvane::CharFormat GetCharFormat() const override { return format_; }
    quorvane::CharFormat SystemFixedFont() const override { return {}; }
    // The width is stored only when acceptTabStops_ is set, and the return value reports whether
    // it was.
    bool SetTabStopWidth(int characters) override {
        if (acceptTabStops_) tabStopWidth_ = characters;
        return acceptTabStops_;
    }
    quorvane::Colorref SystemColor(quorvane::SystemColorRole role) const override {
        // Fixed colours: one for window text, one for the window, and one for every other role.
        return role == quorvane::SystemColorRole::WindowText ? 0x111111 : role == quorvane::SystemColorRole::Window ? 0xEEEEEE : 0xCCCCCC;
    }
    // Changing the text colour marks the text modified; changing the background does not.
    void SetTextColor(quorvane::Colorref color) override { textColor_ = color, modified_ = true; }
    void SetBackgroundColor(quorvane::Colorref color) override { background_ = color; }
    void SetWordWrap(bool wrap) override { wordWrap_ = wrap; }
    bool WordWrap() const override { return wordWrap_; }
    void SetSelectionBar(bool) override {}
    void SetHorizontalScrollBar(bool) override {}
    void SetRedraw(bool) override {}

    void SetReadOnly(bool readOnly) override { readOnly_ = readOnly; }
    bool IsReadOnly() const override { return readOnly_; }
    void SetOverwriteMode(bool) override {}
    bool IsOverwriteMode() const override { return false; }
    void SendKey(quorvane::EditorKey) override {}
    void SetFocus() override {}
    bool HasFocus() const override { return true; }

    bool IsModified() const override { return modified_; }
    void SetModified(bool modified) override { modified_ = modified; }
    bool CanUndo() const override { return false; }
    void Undo() override {}
    bool CanRedo() const override { return false; }
    void Redo() override {}
    void EmptyUndoBuffer() override {}

    void Cut() override {}
    // Only Copy has an effect, putting the selected text into clipboard_.
    void Copy() override { clipboard_ = GetSelectedText(); }
    void Paste() override {}
    bool CanPaste() const override { return false; }

private:
    // Both ends are clamped into 0..length and returned in ascending order.
    TextRange Clamped(TextPos a, TextPos b) const {
        a = std::clamp<TextPos>(a, 0, TextLength());
        b = std::clamp<TextPos>(b, 0, TextLength());
        return a <= b ? TextRange{a, b} : TextRange{b, a};
    }
};

}  // namespace testing_support
