#pragma once
// The viewer's view of a file model: paints only the rows on screen (a few
// hundred laid-out rows are cached), as text or as the hex dump made row by
// row from the same bytes, with caret, selection, copy, keyboard and mouse
// navigation and word wrap. It is a TextControl whose positions are byte
// offsets of the file (the dump: offsets into its text, 69 characters a row
// with the break), so the window's commands work on it unchanged.
#include <QAbstractScrollArea>
#include <QFont>
#include <QTimer>
#include <memory>
#include <unordered_map>

#include "editor/FileTextModel.h"
#include "editor/TextControl.h"

class QTextLayout;

namespace quorvane {

class FileViewport : public QAbstractScrollArea, public TextControl {
    Q_OBJECT
public:
    static constexpr std::uint64_t kHexRowText = 69;  // 68 characters and the break
    // Copying more than this is refused: the clipboard holds memory.
    static constexpr std::uint64_t kCopyLimit = std::uint64_t{256} << 20;

    explicit FileViewport(QWidget* parent = nullptr);
    ~FileViewport() override;

    void SetModel(std::unique_ptr<FileTextModel> model);
    FileTextModel* Model() { return model_.get(); }
    bool HasModel() const { return model_ != nullptr; }
    void SetHexMode(bool hex);
    bool IsHexMode() const { return hex_; }
    // "Ln %d, Col %d" from the index (an estimate until it is complete), or
    // "Off=0x%06X" of the caret's dump row.
    std::string PositionText();
    // The byte offset a dump position stands for (its row's first byte while
    // the dump shows); a text position as it is.
    std::uint64_t ByteOffsetOf(TextPos pos) const;
    TextRange DumpRangeOfBytes(std::uint64_t start, std::uint64_t end) const;
    // Whether the start of the file, or what the index scanned, holds the
    // character 1; either way the index tells no more.
    bool CheckNonTextSoFar();
    // The text of a row (a row start offset, or a dump row number) as it
    // shows, with the row's bytes and the byte offset of each UTF-16 unit.
    QString ShownText(std::uint64_t row, FileRow* file, std::vector<std::uint32_t>* unitBytes) const;
    std::uint64_t FirstRow() const;
    bool IsLastRow(std::uint64_t row) const;
    std::uint64_t NextRow(std::uint64_t row) const;
    const QFont& ShownFont() const { return font_; }
    qreal TabStop() const { return tabStop_; }
    // Rows of the visible screen, for tests and the printer.
    int VisibleRowCount() const;
    // The index found the character 1 somewhere (the non-text check).
    std::function<void()> onNonText;
    // Called as the index grows (progress pane, scroll bar).
    std::function<void()> onIndexProgress;

    // ---- TextControl ------------------------------------------------------
    void SetListener(TextControlListener* listener) override { listener_ = listener; }
    void SetText(const std::string&) override {}
    void SetFormattedText(const std::vector<TextRun>&) override {}
    std::string GetText() const override;
    std::string GetTextRange(TextRange range) const override;
    TextPos TextLength() const override;
    void SetTextLimit(TextPos) override {}
    TextRange GetSelection() const override;
    void SetSelection(TextPos anchor, TextPos caret) override;
    std::string GetSelectedText() const override { return GetTextRange(GetSelection()); }
    void SelectAll() override { SetSelection(0, TextLength()); }
    void ReplaceSelection(const std::string&, bool) override {}
    void PostTypedText(const std::string&) override {}
    void Clear() override {}
    void ScrollCaretIntoView() override;
    ScreenPoint PositionToScreen(TextPos pos) const override;
    int LineCount() const override;
    int LineFromChar(TextPos pos) const override;
    TextPos LineIndex(int line) const override;
    TextPos LineLength(int line) const override;
    std::string GetLine(int line) const override;
    TextPos FindText(TextRange range, std::string_view utf8, FindOptions options) const override;
    void SetCharFormat(const CharFormat& format) override;
    CharFormat GetCharFormat() const override { return charFormat_; }
    CharFormat SystemFixedFont() const override { return charFormat_; }
    bool SetTabStopWidth(int characters) override;
    Colorref SystemColor(SystemColorRole) const override { return 0; }
    void SetTextColor(Colorref color) override;
    void SetBackgroundColor(Colorref color) override;
    void SetWordWrap(bool wrap) override;
    bool WordWrap() const override { return wrap_; }
    void SetSelectionBar(bool) override {}
    void SetHorizontalScrollBar(bool on) override;
    void SetRedraw(bool on) override { setUpdatesEnabled(on); }
    void SetReadOnly(bool) override {}
    bool IsReadOnly() const override { return true; }
    void SetOverwriteMode(bool) override {}
    bool IsOverwriteMode() const override { return false; }
    void SendKey(EditorKey) override {}
    void SetFocus() override { setFocus(); }
    bool HasFocus() const override { return hasFocus(); }
    bool IsModified() const override { return false; }
    void SetModified(bool) override {}
    bool CanUndo() const override { return false; }
    void Undo() override {}
    bool CanRedo() const override { return false; }
    void Redo() override {}
    void EmptyUndoBuffer() override {}
    void Cut() override {}
    void Copy() override;
    void Paste() override {}
    bool CanPaste() const override { return false; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct LaidRow;
    // A place on screen: a row (text: its start offset; dump: its number)
    // and a line of its layout.
    struct Place {
        std::uint64_t row = 0;
        int line = 0;
    };
    const LaidRow& Laid(std::uint64_t row) const;
    std::uint64_t PreviousRow(std::uint64_t row) const;
    std::uint64_t RowOf(TextPos pos) const;
    Place Step(Place place, int lines) const;
    Place PlaceOf(TextPos pos) const;
    int LineHeight() const;
    qreal LeftEdge() const;
    TextPos PositionAt(QPoint point) const;
    TextPos PositionInLine(Place place, qreal x) const;
    TextPos CharacterStep(TextPos from, bool forward) const;
    void ScrollCaretAcross();
    void MoveCaret(TextPos caret, bool extend);
    void MoveVertically(int lines, bool extend);
    void ScrollToPlace(Place place);
    void UpdateScrollBars();
    void Relayout();
    void Changed();
    void PollIndex();

    std::unique_ptr<FileTextModel> model_;
    TextControlListener* listener_ = nullptr;
    bool hex_ = false;
    bool wrap_ = true;
    bool horizontalBar_ = true;
    CharFormat charFormat_;
    QFont font_;
    qreal tabStop_ = 0;
    Place top_;
    TextPos anchor_ = 0;
    TextPos caret_ = 0;
    qreal goalX_ = -1;  // kept over vertical moves
    mutable std::unordered_map<std::uint64_t, std::unique_ptr<LaidRow>> layouts_;
    QTimer indexTimer_;
    bool nonTextTold_ = false;
};

}  // namespace quorvane
