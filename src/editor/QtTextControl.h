#pragma once
// The text control of the editor on a QPlainTextEdit: positions are cursor
// positions of its document, where a block break counts as one character.
// A CR that is a character of the text (not a line break) shows as "␍",
// since the document would otherwise take it as a break.
#include <QPlainTextEdit>
#include <QString>

#include "editor/TextControl.h"

namespace quorvane {

class SelectionBar;

class QtTextControl : public QPlainTextEdit, public TextControl {
    Q_OBJECT
public:
    explicit QtTextControl(QWidget* parent = nullptr);

    void SetListener(TextControlListener* listener) override { listener_ = listener; }

    void SetText(const std::string& utf8) override;
    void SetFormattedText(const std::vector<TextRun>& runs) override;
    std::string GetText() const override;
    std::string GetTextRange(TextRange range) const override;
    TextPos TextLength() const override;
    void SetTextLimit(TextPos limit) override { textLimit_ = limit; }

    TextRange GetSelection() const override;
    void SetSelection(TextPos anchor, TextPos caret) override;
    std::string GetSelectedText() const override;
    void SelectAll() override { selectAll(); }
    void ReplaceSelection(const std::string& utf8, bool canUndo) override;
    void PostTypedText(const std::string& utf8) override;
    void Clear() override;
    void ScrollCaretIntoView() override { ensureCursorVisible(); }
    ScreenPoint PositionToScreen(TextPos pos) const override;

    int LineCount() const override;
    int LineFromChar(TextPos pos) const override;
    TextPos LineIndex(int line) const override;
    TextPos LineLength(int line) const override;
    std::string GetLine(int line) const override;

    TextPos FindText(TextRange range, std::string_view utf8, FindOptions options) const override;

    void SetCharFormat(const CharFormat& format) override;
    CharFormat GetCharFormat() const override { return charFormat_; }
    CharFormat SystemFixedFont() const override;
    bool SetTabStopWidth(int characters) override;
    Colorref SystemColor(SystemColorRole role) const override;
    void SetTextColor(Colorref color) override;
    void SetBackgroundColor(Colorref color) override;
    void SetWordWrap(bool wrap) override;
    bool WordWrap() const override { return lineWrapMode() != QPlainTextEdit::NoWrap; }
    void SetSelectionBar(bool on) override;
    void SetHorizontalScrollBar(bool on) override;
    void SetRedraw(bool on) override;

    void SetReadOnly(bool readOnly) override;
    bool IsReadOnly() const override { return isReadOnly(); }
    void SetOverwriteMode(bool overwrite) override { setOverwriteMode(overwrite); }
    bool IsOverwriteMode() const override { return overwriteMode(); }
    void SendKey(EditorKey key) override;
    void SetFocus() override { setFocus(); }
    bool HasFocus() const override { return hasFocus(); }

    bool IsModified() const override;
    void SetModified(bool modified) override;
    bool CanUndo() const override;
    void Undo() override { undo(); }
    bool CanRedo() const override;
    void Redo() override { redo(); }
    void EmptyUndoBuffer() override;

    void Cut() override { cut(); }
    void Copy() override { copy(); }
    void Paste() override { paste(); }
    bool CanPaste() const override { return canPaste(); }

    // The text as the control holds it (block breaks as "\n"), cached until
    // the next change.
    const QString& PlainText() const;
    static QString ToShown(const std::string& utf8);
    static std::string FromShown(const QString& shown);
    static QFont FontOf(const CharFormat& format);

protected:
    // Leaves the clipboard and undo keys to the window's commands.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool FilterKey(QKeyEvent* event, bool release);
    QTextCursor CursorAt(TextPos pos) const;

    TextControlListener* listener_ = nullptr;
    SelectionBar* selectionBar_ = nullptr;  // a child, made when first switched on
    CharFormat charFormat_;
    TextPos textLimit_ = 0;
    mutable QString plainCache_;
    mutable bool plainCacheValid_ = false;
};

}  // namespace quorvane
