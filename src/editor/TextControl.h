#pragma once
// The text control of the editor/viewer window: every operation the editor
// uses on its text goes through this interface, so that a different control
// can replace the Qt-backed one (QtTextControl) later.
//
// Positions are character offsets from 0. A line break counts as ONE
// character. A "character" is one UTF-16 code unit of the shown text (a
// character outside the basic plane counts as two); TextLengthOf() gives the
// length in these units of a UTF-8 text, so logic can add lengths to
// positions. Texts cross the interface as UTF-8 with "\n" line breaks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/SettingEncodings.h"

namespace quorvane {

using TextPos = std::int64_t;

struct TextRange {
    TextPos start = 0;  // start <= end
    TextPos end = 0;
    bool Empty() const { return start == end; }
    bool operator==(const TextRange&) const = default;
};

struct FindOptions {
    bool matchCase = false;
    bool wholeWord = false;
};

// A colour as 0x00BBGGRR (the stored nForeColor/nBackColor values).
using Colorref = std::uint32_t;
inline constexpr Colorref MakeColorref(int r, int g, int b) {
    return static_cast<Colorref>(r & 0xFF) | (static_cast<Colorref>(g & 0xFF) << 8) |
           (static_cast<Colorref>(b & 0xFF) << 16);
}

enum class SystemColorRole { WindowText, Window, Menu };

// One run of a formatted (rich) text: what the RTF reader produces and the
// viewer shows.
struct TextRun {
    std::string text;  // UTF-8, "\n" line breaks
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int heightTwips = 0;  // 0: the control's default size
    std::string faceName;  // empty: the control's default face
    bool hasColor = false;
    Colorref color = 0;
};

// The keys the editor's key filter looks at; everything else is Other.
enum class EditorKey { Enter, Insert, Digit, Control, Alt, Escape, Other };

struct EditorKeyEvent {
    EditorKey key = EditorKey::Other;
    bool release = false;  // key up
    int digit = -1;        // 0..9 for EditorKey::Digit
    bool ctrl = false;     // modifier state at the time of the event
    bool shift = false;
    bool alt = false;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// Notifications of the control, on the UI thread.
class TextControlListener {
public:
    virtual ~TextControlListener() = default;
    // Before the control handles a key (press or release). Returning true
    // swallows it; false lets the control handle it as usual.
    virtual bool OnKeyFilter(const EditorKeyEvent& /*event*/) { return false; }
    virtual void OnTextChanged() {}
    virtual void OnSelectionChanged() {}
    virtual void OnModifiedChanged(bool /*modified*/) {}
    virtual void OnFocusLost() {}
    // A right click asks for the context menu at a screen position.
    virtual void OnContextMenu(ScreenPoint /*at*/) {}
};

class TextControl {
public:
    virtual ~TextControl() = default;

    virtual void SetListener(TextControlListener* listener) = 0;

    // ---- Whole text --------------------------------------------------------
    // Replaces the whole text (not undoable); the selection goes to 0.
    virtual void SetText(const std::string& utf8) = 0;
    // Replaces the whole text by formatted runs (the RTF viewer).
    virtual void SetFormattedText(const std::vector<TextRun>& runs) = 0;
    virtual std::string GetText() const = 0;
    virtual std::string GetTextRange(TextRange range) const = 0;
    virtual TextPos TextLength() const = 0;
    // Characters beyond the limit are not taken (0: no limit).
    virtual void SetTextLimit(TextPos limit) = 0;

    // ---- Selection ---------------------------------------------------------
    virtual TextRange GetSelection() const = 0;
    // anchor may be beyond caret (a selection made backwards); the caret
    // ends at caret. Out-of-range values are clamped to the text.
    virtual void SetSelection(TextPos anchor, TextPos caret) = 0;
    virtual std::string GetSelectedText() const = 0;
    virtual void SelectAll() = 0;
    // Replaces the selection; the caret ends after the new text. canUndo
    // false makes a change that cannot be undone (and empties the undo
    // buffer, as the control cannot skip one step of it).
    virtual void ReplaceSelection(const std::string& utf8, bool canUndo) = 0;
    // Types text at the caret after the key being handled now is done (as
    // if the user typed it): what auto indent needs after Enter.
    virtual void PostTypedText(const std::string& utf8) = 0;
    // Deletes the selection (undoable).
    virtual void Clear() = 0;
    virtual void ScrollCaretIntoView() = 0;
    // Screen position of the top-left corner of the character at pos.
    virtual ScreenPoint PositionToScreen(TextPos pos) const = 0;

    // ---- Lines (a line ends at a line break, not at a wrap) ----------------
    virtual int LineCount() const = 0;
    virtual int LineFromChar(TextPos pos) const = 0;
    // Position of the first character of line; -1 when line is out of range.
    virtual TextPos LineIndex(int line) const = 0;
    // Characters of line without its break; -1 when line is out of range.
    virtual TextPos LineLength(int line) const = 0;
    virtual std::string GetLine(int line) const = 0;

    // ---- Find --------------------------------------------------------------
    // Forward search for text inside range: the first match lying completely
    // within it, or -1. Case-insensitive unless matchCase; wholeWord wants
    // word boundaries at both ends.
    virtual TextPos FindText(TextRange range, std::string_view utf8, FindOptions options) const = 0;

    // ---- Format and appearance ---------------------------------------------
    // The whole text and the default format for new text take format.
    virtual void SetCharFormat(const CharFormat& format) = 0;
    virtual CharFormat GetCharFormat() const = 0;
    // The system's fixed-pitch font as a format (the fallback when none is stored).
    virtual CharFormat SystemFixedFont() const = 0;
    // 32 tab stops at 1..32 times the width of `characters` "0" digits of
    // the current font. False when the control refused.
    virtual bool SetTabStopWidth(int characters) = 0;
    virtual Colorref SystemColor(SystemColorRole role) const = 0;
    virtual void SetTextColor(Colorref color) = 0;
    virtual void SetBackgroundColor(Colorref color) = 0;
    virtual void SetWordWrap(bool wrap) = 0;
    virtual bool WordWrap() const = 0;
    virtual void SetSelectionBar(bool on) = 0;
    virtual void SetHorizontalScrollBar(bool on) = 0;
    // Redraw off while many changes are made; on repaints.
    virtual void SetRedraw(bool on) = 0;

    // ---- Modes -------------------------------------------------------------
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual bool IsReadOnly() const = 0;
    virtual void SetOverwriteMode(bool overwrite) = 0;
    virtual bool IsOverwriteMode() const = 0;
    // Delivers a key press and release as if typed (the Overwrite command
    // sends Insert so that the key filter and the control both see it).
    virtual void SendKey(EditorKey key) = 0;
    virtual void SetFocus() = 0;
    virtual bool HasFocus() const = 0;

    // ---- Modified flag and undo --------------------------------------------
    virtual bool IsModified() const = 0;
    virtual void SetModified(bool modified) = 0;
    virtual bool CanUndo() const = 0;
    virtual void Undo() = 0;
    virtual bool CanRedo() const = 0;
    virtual void Redo() = 0;
    virtual void EmptyUndoBuffer() = 0;

    // ---- Clipboard (plain text only) ---------------------------------------
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
    virtual bool CanPaste() const = 0;
};

// Length in control characters (UTF-16 code units) of a UTF-8 text; an
// invalid byte counts as one character.
TextPos TextLengthOf(std::string_view utf8);

}  // namespace quorvane
