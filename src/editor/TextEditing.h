#pragma once
// The editing commands of the editor window that work on its text control:
// auto indent, block indent/outdent, delete line, copy of the current line,
// brace matching, goto line, the bookmark, tab stops, font, colours, word
// wrap and AutoText insertion. The view binds them to its commands and keys;
// settings changes go to the shared EditorSettings.
#include <string>

#include "editor/EditorSettings.h"
#include "editor/TextControl.h"

namespace quorvane {

class UserPort;
struct AutoTextBlock;

inline constexpr int kMinTabWidth = 1;
inline constexpr int kMaxTabWidth = 32;
inline constexpr int kAutoIndentReadLimit = 49;

struct EditorColors {
    Colorref text = 0;
    Colorref background = 0;
};

class TextEditing {
public:
    TextEditing(TextControl& control, EditorSettings& settings, UserPort& port)
        : control_(control), settings_(settings), port_(port) {}

    // The leading spaces and tabs of the caret line (of its first 49 characters).
    std::string AutoIndentRun() const;
    // Tab in front of (or one leading blank off) every selected line; the
    // selection keeps its two offsets.
    void IndentSelectedLines(bool increase);
    void DeleteLine();
    // Copies the selection, or the caret line without its break when none.
    void CopySelectionOrLine();
    // Selects the matching brace (extend: up to it); failures go to the status bar.
    void MatchBrace(bool extend);

    // One-based number of the line holding the selection start.
    int CurrentLineNumber() const;
    // Caret to the start of a one-based line; false when out of range.
    bool GotoLine(int oneBasedLine);

    void SetBookmark();
    void GotoBookmark();
    TextPos Bookmark() const { return bookmark_; }

    // "Ln %d, Col %d", or "Off=0x%06X" of the line while the hex dump is shown.
    std::string PositionText(bool hexShown) const;

    // Sets the tab stops for width; stores it only when the control took them.
    bool ApplyTabWidth(int width);
    // Makes format the editor font, keeping selection and an unmodified state.
    void ApplyCharFormat(const CharFormat& format);
    EditorColors ResolveColors(bool readOnly) const;
    void ApplyColors(bool readOnly);
    void ToggleWordWrap();
    void ApplyWordWrap();
    void ToggleAutoIndent() { settings_.bAutoFill = !settings_.bAutoFill; }

    // Replaces the selection (undoable); false for an empty block text.
    bool InsertAutoText(const AutoTextBlock& block);

private:
    TextControl& control_;
    EditorSettings& settings_;
    UserPort& port_;
    TextPos bookmark_ = 0;
};

// Control units that the last backTrack characters of a UTF-8 text take.
TextPos BackTrackUnits(const std::string& text, int backTrack);

}  // namespace quorvane
