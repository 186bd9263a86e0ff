/*
 * Carries out the editor's text commands only through the TextControl interface, changing the
 * shared EditorSettings and reporting through the UserPort. Most commands read the selection, move
 * it to a line or character to act there, then put the first offsets back. Font, tab and colour
 * changes run inside KeepingSelectionAndModified, so selection and a clear modified flag survive
 * them. Offsets passed to the brace matcher or derived from AutoText are measured in control
 * units, so they agree with the control's positions.
 */
#include "editor/TextEditing.h"

#include <cstdio>

#include "editor/AutoTextBlocks.h"
#include "editor/BraceMatcher.h"
#include "editor/HexDump.h"
#include "core/UserPort.h"

namespace quorvane {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text in control units, with every non-ASCII character replaced by as
// many placeholder units as it takes, so positions match the control's.
std::u16string PositionalText(const std::string& utf8) {
    std::u16string units;
    units.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const unsigned char c = static_cast<unsigned char>(utf8[at]);
        if (c < 0x80) {
            units.push_back(static_cast<char16_t>(c));
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) >= 0x80) ++end;
        // Each run of non-ASCII bytes becomes as many U+FFFF units as TextLengthOf gives it: "é"
        // one unit, a four-byte character two; ASCII, braces included, keeps its own value.
        units.append(static_cast<std::size_t>(TextLengthOf(std::string_view(utf8).substr(at, end - at))), u'\xFFFF');
        at = end;
    }
    return units;
}

// Restores selection and a clear modified flag around a format change.
template <typename Change>
void KeepingSelectionAndModified(TextControl& control, Change change) {
    const TextRange selection = control.GetSelection();
    const bool modified = control.IsModified();
    change();
    control.SetSelection(selection.start, selection.end);
    // Only a flag that was clear is put back; a text already modified stays modified.
    if (!modified) control.SetModified(false);
}

}  // namespace

std::string TextEditing::AutoIndentRun() const {
    const int line = control_.LineFromChar(control_.GetSelection().start);
    const std::string text = control_.GetLine(line);
    std::string run;
    // Stops at the first non-blank or after kAutoIndentReadLimit characters: "\t  x" gives "\t  ".
    for (std::size_t i = 0; i < text.size() && i < static_cast<std::size_t>(kAutoIndentReadLimit); ++i) {
        if (!IsBlank(text[i])) break;
        run.push_back(text[i]);
    }
    return run;
}

void TextEditing::IndentSelectedLines(bool increase) {
    WaitCursor wait(port_);
    const TextRange selection = control_.GetSelection();
    const int first = control_.LineFromChar(selection.start);
    const int last = control_.LineFromChar(selection.end);
    // Every line touched by the selection is handled, the line holding selection.end included; a
    // LineIndex of -1 ends the loop.
    for (int line = first; line <= last; ++line) {
        const TextPos start = control_.LineIndex(line);
        if (start < 0) break;
        if (increase) {
            control_.SetSelection(start, start);
            control_.ReplaceSelection("\t", true);
        } else {
            const std::string head = control_.GetTextRange({start, start + 1});
            // Outdent takes off one leading space or tab per line; lines starting otherwise, or
            // empty, are left as they are.
            if (head.empty() || !IsBlank(head.front())) continue;
            control_.SetSelection(start, start + 1);
            control_.Clear();
        }
    }
    control_.SetSelection(selection.start, selection.end);
}

void TextEditing::DeleteLine() {
    const int line = control_.LineFromChar(control_.GetSelection().start);
    const TextPos start = control_.LineIndex(line);
    if (start < 0) return;
    // With its line break; at the end of the text there is none to take.
    const TextPos end = std::min(start + control_.LineLength(line) + 1, control_.TextLength());
    control_.SetSelection(start, end);
    control_.Clear();
}

void TextEditing::CopySelectionOrLine() {
    const TextRange selection = control_.GetSelection();
    if (!selection.Empty()) {
        control_.Copy();
        return;
    }
    const int line = control_.LineFromChar(selection.start);
    const TextPos start = control_.LineIndex(line);
    // The empty caret selection is widened to the line for Copy and then put back.
    control_.SetSelection(start, start + control_.LineLength(line));
    control_.Copy();
    control_.SetSelection(selection.start, selection.end);
}

void TextEditing::MatchBrace(bool extend) {
    WaitCursor wait(port_);
    const TextRange selection = control_.GetSelection();
    // Selection offsets are control units, and PositionalText yields a string indexed in the same
    // units, so the match offsets can go straight back to SetSelection.
    const std::u16string text = PositionalText(control_.GetText());
    const BraceMatch match = quorvane::MatchBrace(text, static_cast<std::size_t>(selection.start),
                                                  static_cast<std::size_t>(selection.end), extend);
    if (match.outcome != BraceMatchOutcome::Matched) {
        port_.ShowStatusMessage(BraceMatchMessage(match.outcome), true);
        return;
    }
    control_.SetSelection(static_cast<TextPos>(match.selectionStart), static_cast<TextPos>(match.selectionEnd));
    control_.ScrollCaretIntoView();
}

int TextEditing::CurrentLineNumber() const {
    return control_.LineFromChar(control_.GetSelection().start) + 1;
}

bool TextEditing::GotoLine(int oneBasedLine) {
    if (oneBasedLine < 1 || oneBasedLine > control_.LineCount()) return false;
    const TextPos start = control_.LineIndex(oneBasedLine - 1);
    if (start < 0) return false;
    control_.SetSelection(start, start);
    control_.ScrollCaretIntoView();
    return true;
}

void TextEditing::SetBookmark() {
    bookmark_ = control_.GetSelection().start;
    port_.ShowStatusMessage("Bookmark set ok.", false);
}

void TextEditing::GotoBookmark() {
    control_.SetSelection(bookmark_, bookmark_);
    control_.ScrollCaretIntoView();
}

std::string TextEditing::PositionText(bool hexShown) const {
    const TextPos start = control_.GetSelection().start;
    const int line = control_.LineFromChar(start);
    if (hexShown) return HexDumpOffsetText(static_cast<std::uint64_t>(line < 0 ? 0 : line));
    // One-based column: a line starting at 10 with the selection start at 13 gives Col 4; the max
    // keeps a -1 LineIndex from skewing it.
    const TextPos column = start - std::max<TextPos>(control_.LineIndex(line), 0) + 1;
    char text[48];
    std::snprintf(text, sizeof text, "Ln %d, Col %lld", line + 1, static_cast<long long>(column));
    return text;
}

bool TextEditing::ApplyTabWidth(int width) {
    if (width < kMinTabWidth || width > kMaxTabWidth) return false;
    bool accepted = false;
    KeepingSelectionAndModified(control_, [&] { accepted = control_.SetTabStopWidth(width); });
    // The width is stored only when the control took it, so the settings hold the width in use.
    if (accepted) settings_.bTabWidth = width;
    return accepted;
}

void TextEditing::ApplyCharFormat(const CharFormat& format) {
    settings_.charFormat = format;
    control_.SetRedraw(false);
    KeepingSelectionAndModified(control_, [&] {
        control_.SetCharFormat(format);
        // Tab stops depend on the current font's digit width, so they are set again after the font
        // change.
        control_.SetTabStopWidth(settings_.bTabWidth);
    });
    control_.SetRedraw(true);
}

EditorColors TextEditing::ResolveColors(bool readOnly) const {
    EditorColors colors{control_.SystemColor(SystemColorRole::WindowText),
                        control_.SystemColor(readOnly ? SystemColorRole::Menu : SystemColorRole::Window)};
    // Read-only text without the override keeps the system text colour on the menu colour;
    // otherwise each stored colour other than kSystemColor replaces its system colour.
    if (readOnly && !settings_.bOverrideROColors) return colors;
    if (settings_.nForeColor != kSystemColor) colors.text = static_cast<Colorref>(settings_.nForeColor);
    if (settings_.nBackColor != kSystemColor) colors.background = static_cast<Colorref>(settings_.nBackColor);
    return colors;
}

void TextEditing::ApplyColors(bool readOnly) {
    const EditorColors colors = ResolveColors(readOnly);
    control_.SetBackgroundColor(colors.background);
    KeepingSelectionAndModified(control_, [&] { control_.SetTextColor(colors.text); });
}

void TextEditing::ToggleWordWrap() {
    WaitCursor wait(port_);
    settings_.bWordWrap = !settings_.bWordWrap;
    ApplyWordWrap();
}

void TextEditing::ApplyWordWrap() {
    control_.SetWordWrap(settings_.bWordWrap);
}

bool TextEditing::InsertAutoText(const AutoTextBlock& block) {
    if (block.text.empty()) return false;
    control_.ReplaceSelection(block.text, true);
    const TextPos end = control_.GetSelection().end;
    // The caret moves back from the end of the inserted text by backTrack characters, never before
    // 0: "()" with backTrack 1 ending at 12 leaves it at 11, between the brackets.
    const TextPos cursor = std::max<TextPos>(0, end - BackTrackUnits(block.text, block.backTrack));
    control_.SetSelection(cursor, cursor);
    return true;
}

TextPos BackTrackUnits(const std::string& text, int backTrack) {
    if (backTrack <= 0) return 0;
    std::size_t at = text.size();
    int characters = 0;
    // Walks back from the end, counting only non-continuation bytes, until backTrack characters
    // are passed, then measures that tail: "a😀" with backTrack 1 gives two units; a backTrack
    // above the character count measures the whole text.
    while (at > 0 && characters < backTrack) {
        --at;
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) ++characters;
    }
    return TextLengthOf(std::string_view(text).substr(at));
}

}  // namespace quorvane
