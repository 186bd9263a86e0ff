/*
 * Forwards the TextControl interface to one of two controls chosen by a flag. Content, selection,
 * search, editing and undo calls go to the control now shown. Look settings (character format,
 * colours, word wrap, tab width, bars, redraw, read-only) and the listener go to both, so a switch
 * with ShowViewport keeps the look. A switch moves no text or selection between them, and the
 * newly shown control keeps whatever it held before.
 */
#pragma once
// The text control of a viewer window: the file viewport for plain text
// (any size, read from the file as shown), the Qt text control for rich
// text. Commands hold this one control and reach whichever shows the file;
// settings of the look go to both, so a switch keeps them.
#include "editor/TextControl.h"

namespace quorvane {

class ViewerTextControl : public TextControl {
public:
    // Both controls are held by reference and not owned, so each must outlive this object.
    ViewerTextControl(TextControl& text, TextControl& viewport) : text_(text), viewport_(viewport) {}

    // Which control shows the file now.
    void ShowViewport(bool on) { viewportShown_ = on; }
    bool ViewportShown() const { return viewportShown_; }
    // Every forwarded call reads the flag at call time, so calls after ShowViewport reach the
    // other control at once.
    TextControl& Target() { return viewportShown_ ? viewport_ : text_; }
    const TextControl& Target() const { return viewportShown_ ? viewport_ : text_; }

    // The listener goes to both, so events from whichever control is shown reach it without
    // registering again after a switch.
    void SetListener(TextControlListener* listener) override { text_.SetListener(listener); viewport_.SetListener(listener); }
    // Only the shown control gets the text; the hidden one keeps its old content.
    void SetText(const std::string& utf8) override { Target().SetText(utf8); }
    void SetFormattedText(const std::vector<TextRun>& runs) override { Target().SetFormattedText(runs); }
    std::string GetText() const override { return Target().GetText(); }
    std::string GetTextRange(TextRange range) const override { return Target().GetTextRange(range); }
    TextPos TextLength() const override { return Target().TextLength(); }
    // The limit reaches the shown control only, so a switch does not carry it over.
    void SetTextLimit(TextPos limit) override { Target().SetTextLimit(limit); }
    TextRange GetSelection() const override { return Target().GetSelection(); }
    void SetSelection(TextPos anchor, TextPos caret) override { Target().SetSelection(anchor, caret); }
    std::string GetSelectedText() const override { return Target().GetSelectedText(); }
    void SelectAll() override { Target().SelectAll(); }
    void ReplaceSelection(const std::string& utf8, bool canUndo) override { Target().ReplaceSelection(utf8, canUndo); }
    void PostTypedText(const std::string& utf8) override { Target().PostTypedText(utf8); }
    void Clear() override { Target().Clear(); }
    void ScrollCaretIntoView() override { Target().ScrollCaretIntoView(); }
    ScreenPoint PositionToScreen(TextPos pos) const override { return Target().PositionToScreen(pos); }
    int LineCount() const override { return Target().LineCount(); }
    int LineFromChar(TextPos pos) const override { return Target().LineFromChar(pos); }
    TextPos LineIndex(int line) const override { return Target().LineIndex(line); }
    TextPos LineLength(int line) const override { return Target().LineLength(line); }
    std::string GetLine(int line) const override { return Target().GetLine(line); }
    TextPos FindText(TextRange range, std::string_view utf8, FindOptions options) const override { return Target().FindText(range, utf8, options); }
    // The format is set on both, but GetCharFormat below reads only the shown control.
    void SetCharFormat(const CharFormat& format) override { text_.SetCharFormat(format); viewport_.SetCharFormat(format); }
    CharFormat GetCharFormat() const override { return Target().GetCharFormat(); }
    // The system font and colours always come from the text control, whichever is shown.
    CharFormat SystemFixedFont() const override { return text_.SystemFixedFont(); }
    // Both get the width, but only the text control's result is returned; the viewport's is
    // ignored.
    bool SetTabStopWidth(int characters) override { viewport_.SetTabStopWidth(characters); return text_.SetTabStopWidth(characters); }
    Colorref SystemColor(SystemColorRole role) const override { return text_.SystemColor(role); }
    void SetTextColor(Colorref color) override { text_.SetTextColor(color); viewport_.SetTextColor(color); }
    void SetBackgroundColor(Colorref color) override { text_.SetBackgroundColor(color); viewport_.SetBackgroundColor(color); }
    void SetWordWrap(bool wrap) override { text_.SetWordWrap(wrap); viewport_.SetWordWrap(wrap); }
    bool WordWrap() const override { return Target().WordWrap(); }
    void SetSelectionBar(bool on) override { text_.SetSelectionBar(on); viewport_.SetSelectionBar(on); }
    void SetHorizontalScrollBar(bool on) override { text_.SetHorizontalScrollBar(on); viewport_.SetHorizontalScrollBar(on); }
    // Redraw is paused and resumed on both, so a pause taken before a switch covers the newly
    // shown control too.
    void SetRedraw(bool on) override { text_.SetRedraw(on); viewport_.SetRedraw(on); }
    void SetReadOnly(bool readOnly) override { text_.SetReadOnly(readOnly); viewport_.SetReadOnly(readOnly); }
    bool IsReadOnly() const override { return Target().IsReadOnly(); }
    // Overwrite mode, unlike the look settings, stays with the control it was set on.
    void SetOverwriteMode(bool overwrite) override { Target().SetOverwriteMode(overwrite); }
    bool IsOverwriteMode() const override { return Target().IsOverwriteMode(); }
    void SendKey(EditorKey key) override { Target().SendKey(key); }
    void SetFocus() override { Target().SetFocus(); }
    bool HasFocus() const override { return Target().HasFocus(); }
    // The modified state and the undo history belong to each control separately and are read from
    // the shown one.
    bool IsModified() const override { return Target().IsModified(); }
    void SetModified(bool modified) override { Target().SetModified(modified); }
    bool CanUndo() const override { return Target().CanUndo(); }
    void Undo() override { Target().Undo(); }
    bool CanRedo() const override { return Target().CanRedo(); }
    void Redo() override { Target().Redo(); }
    void EmptyUndoBuffer() override { Target().EmptyUndoBuffer(); }
    void Cut() override { Target().Cut(); }
    void Copy() override { Target().Copy(); }
    void Paste() override { Target().Paste(); }
    bool CanPaste() const override { return Target().CanPaste(); }

private:
    TextControl& text_;
    TextControl& viewport_;
    // False at start: the Qt text control is the target until ShowViewport(true).
    bool viewportShown_ = false;
};

}  // namespace quorvane
