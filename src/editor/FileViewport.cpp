/*
 * Shows a FileTextModel read-only, either as decoded text or as a hex dump, and serves the
 * TextControl calls (text, lines, selection, find) for it. In text mode a position (TextPos) is a
 * byte offset in the file and a row is named by the byte offset where it starts. In hex mode a row
 * is its index, and each row owns kHexRowText positions. Rows are laid out on demand into
 * layouts_, a cache of QTextLayouts whose unitBytes maps UTF-16 units back to bytes, and painting,
 * caret moves and hit tests all go through it. Scrolling is tracked as top_ (a row plus a wrapped
 * line within it), and the scroll bar only shows it as a share of the text length. A timer polls
 * the model's background indexing until it is complete.
 */
#include "editor/FileViewport.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cstdio>

#include "editor/FileTextSearch.h"
#include "editor/HexDump.h"
#include "editor/QtTextControl.h"
#include "editor/WidgetColors.h"

namespace quorvane {

namespace {

// Left inset of the text in pixels; LeftEdge and the wrapping width use it.
constexpr int kMargin = 4;
// The vertical bar is a proportion out of this range, because rows or bytes can exceed what an int
// counts.
constexpr int kScrollRange = 1000000;
// When the cache reaches this many rows it is cleared as a whole.
constexpr std::size_t kMaxLaidRows = 512;
constexpr char16_t kShownCr = 0x240D;  // as the text control shows a CR that is no break
// The line width used when not wrapping. End also uses it as an x beyond the end of any line.
constexpr qreal kNoWrapWidth = 1e7;

}  // namespace

// One cached row. unitBytes never decreases, so lower_bound maps a byte offset within the row to
// the first UTF-16 unit at or after it.
struct FileViewport::LaidRow {
    FileRow file;  // the dump: [row × 69, + its length), next row × 69 + 69
    QTextLayout layout;
    std::vector<std::uint32_t> unitBytes;  // bytes from file.start per UTF-16 unit, and one for the end
};

FileViewport::FileViewport(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setRange(0, kScrollRange);
    // Scroll bar actions move top_ by wrapped lines, and a drag maps the slider's share of the
    // range to the row at that share of the text length.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
        const int lines = std::max(1, VisibleRowCount() - 1);
        switch (action) {
            case QAbstractSlider::SliderSingleStepAdd: ScrollToPlace(Step(top_, 1)); break;
            case QAbstractSlider::SliderSingleStepSub: ScrollToPlace(Step(top_, -1)); break;
            case QAbstractSlider::SliderPageStepAdd: ScrollToPlace(Step(top_, lines)); break;
            case QAbstractSlider::SliderPageStepSub: ScrollToPlace(Step(top_, -lines)); break;
            case QAbstractSlider::SliderMove: {
                const double share = double(verticalScrollBar()->sliderPosition()) / kScrollRange;
                const TextPos length = TextLength();
                ScrollToPlace(Place{RowOf(static_cast<TextPos>(share * double(length))), 0});
                break;
            }
            default: break;
        }
        // Replaces the position Qt would step to with the value UpdateScrollBars just derived from
        // top_.
        verticalScrollBar()->setSliderPosition(verticalScrollBar()->value());
    });
    indexTimer_.setInterval(100);
    connect(&indexTimer_, &QTimer::timeout, this, [this] { PollIndex(); });
}

FileViewport::~FileViewport() = default;

void FileViewport::SetModel(std::unique_ptr<FileTextModel> model) {
    model_ = std::move(model);
    hex_ = false;
    nonTextTold_ = false;
    // The caret starts at the model's text start, and the anchor matches it so there is no
    // selection.
    anchor_ = caret_ = static_cast<TextPos>(model_ ? model_->TextStart() : 0);
    top_ = Place{RowOf(caret_), 0};
    layouts_.clear();
    if (model_) {
        // Indexing runs while the 100 ms timer polls it; PollIndex stops the timer once indexing
        // is complete.
        model_->StartIndexing();
        indexTimer_.start();
    }
    Changed();
}

void FileViewport::PollIndex() {
    if (!model_) return;
    // onNonText fires once per model, the first time the index reports character one.
    if (!nonTextTold_ && model_->Index().SawCharacterOne()) {
        nonTextTold_ = true;
        if (onNonText) onNonText();
    }
    const bool complete = model_->Index().Progress().complete;
    if (complete) indexTimer_.stop();
    // The line count grows as indexing proceeds, so the bar's page step is recomputed on each
    // poll.
    UpdateScrollBars();
    if (onIndexProgress) onIndexProgress();
}

void FileViewport::SetHexMode(bool hex) {
    if (hex == hex_ || !model_) return;
    // The caret is carried across the mode switch as a file byte offset.
    const std::uint64_t byte = ByteOffsetOf(caret_);
    hex_ = hex;
    layouts_.clear();
    caret_ = anchor_ = hex_ ? DumpRangeOfBytes(byte, byte).start : static_cast<TextPos>(RowOf(static_cast<TextPos>(byte)));
    // Back in text mode the caret lands on that byte, but never before the text start.
    if (!hex_) caret_ = anchor_ = static_cast<TextPos>(std::max<std::uint64_t>(byte, model_->TextStart()));
    top_ = Place{RowOf(caret_), 0};
    ScrollCaretIntoView();
    Changed();
}

std::uint64_t FileViewport::ByteOffsetOf(TextPos pos) const {
    if (!hex_) return static_cast<std::uint64_t>(pos);
    // Rounds down to the first byte of the dump row; for example, position 150 is in row 2 and
    // gives 2 × kHexDumpBytesPerLine.
    return static_cast<std::uint64_t>(pos) / kHexRowText * kHexDumpBytesPerLine;
}

TextRange FileViewport::DumpRangeOfBytes(std::uint64_t start, std::uint64_t end) const {
    // From the first byte's hex digits to the last byte's.
    auto cell = [](std::uint64_t byte) {
        const std::uint64_t slot = byte % kHexDumpBytesPerLine;
        // Each byte takes three columns (two hex digits and a space), plus one more after every
        // four bytes; slot 5 is at column 15 + 1 = 16 of its row.
        return static_cast<TextPos>(byte / kHexDumpBytesPerLine * kHexRowText + slot * 3 + slot / 4);
    };
    // An empty byte range becomes an empty dump range at its start cell; otherwise the range ends
    // just past the last byte's two digits.
    if (end <= start) return {cell(start), cell(start)};
    return {cell(start), cell(end - 1) + 2};
}

// ---- Rows --------------------------------------------------------------------

int FileViewport::LineHeight() const { return std::max(1, QFontMetrics(font_).lineSpacing()); }

qreal FileViewport::LeftEdge() const { return kMargin - horizontalScrollBar()->value(); }

int FileViewport::VisibleRowCount() const { return std::max(1, viewport()->height() / LineHeight()); }

// A returned reference stays valid only until a later call fills the cache and clears it, so
// callers must not keep one across further calls to Laid.
const FileViewport::LaidRow& FileViewport::Laid(std::uint64_t row) const {
    auto found = layouts_.find(row);
    if (found != layouts_.end()) return *found->second;
    if (layouts_.size() >= kMaxLaidRows) layouts_.clear();
    auto laid = std::make_unique<LaidRow>();
    const QString text = ShownText(row, &laid->file, &laid->unitBytes);
    QTextOption option;
    option.setWrapMode(wrap_ && !hex_ ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    if (tabStop_ > 0) option.setTabStopDistance(tabStop_);
    laid->layout.setText(text);
    laid->layout.setFont(font_);
    laid->layout.setTextOption(option);
    laid->layout.setCacheEnabled(true);
    // Wrapping applies only to text; its width is the viewport minus both margins, with a minimum
    // of 20.
    const qreal width = wrap_ && !hex_ ? std::max(20, viewport()->width() - 2 * kMargin) : kNoWrapWidth;
    laid->layout.beginLayout();
    // Wrapped lines are stacked one LineHeight apart, which paintEvent and Step rely on.
    for (int y = 0;; y += LineHeight()) {
        QTextLine line = laid->layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
    }
    laid->layout.endLayout();
    return *layouts_.emplace(row, std::move(laid)).first->second;
}

QString FileViewport::ShownText(std::uint64_t row, FileRow* file, std::vector<std::uint32_t>* unitBytes) const {
    QString text;
    unitBytes->clear();
    if (hex_) {
        const std::string line = model_ ? model_->HexRow(row) : std::string();
        text = QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
        *file = {row * kHexRowText, row * kHexRowText + line.size(), (row + 1) * kHexRowText};
        // Dump text is ASCII, one unit per position, so unit i maps to offset i.
        for (std::size_t i = 0; i <= line.size(); ++i) unitBytes->push_back(static_cast<std::uint32_t>(i));
        return text;
    }
    if (!model_) {
        unitBytes->push_back(0);
        return text;
    }
    *file = model_->RowAt(row);
    const ShownRow shown = model_->DecodeRow(*file);
    text.reserve(static_cast<qsizetype>(shown.chars.size()));
    for (std::size_t i = 0; i < shown.chars.size(); ++i) {
        const char32_t c = shown.chars[i];
        // A CR that does not end a line is shown as the control shows it, as a visible sign.
        if (c == U'\r') text.append(QChar(kShownCr));
        else if (c >= 0x10000) text.append(QString::fromUcs4(&c, 1));
        else text.append(QChar(static_cast<char16_t>(c)));
        // A character above 0xFFFF adds two UTF-16 units, and resize gives both its byte offset,
        // so clicking between them cannot split it.
        unitBytes->resize(static_cast<std::size_t>(text.size()), shown.byteOffsets[i]);
    }
    // The last of shown.byteOffsets is taken as the row's end offset.
    unitBytes->push_back(shown.byteOffsets.back());
    return text;
}

std::uint64_t FileViewport::FirstRow() const { return RowOf(0); }

bool FileViewport::IsLastRow(std::uint64_t row) const {
    if (!model_) return true;
    // The dump ends with a break, so an empty row follows its last line.
    if (hex_) return row >= model_->HexRowCount();
    // In text mode the model decides from the row's byte range.
    return model_->IsLastRow(Laid(row).file);
}

std::uint64_t FileViewport::NextRow(std::uint64_t row) const {
    // The last row returns itself, and callers stop on that.
    if (IsLastRow(row)) return row;
    return hex_ ? row + 1 : Laid(row).file.next;
}

std::uint64_t FileViewport::PreviousRow(std::uint64_t row) const {
    if (!model_) return row;
    if (hex_) return row > 0 ? row - 1 : 0;
    // Asks the model for the row before; if it returns the same start, Step treats this as the
    // first row and stops.
    return model_->RowBefore(Laid(row).file).start;
}

std::uint64_t FileViewport::RowOf(TextPos pos) const {
    if (!model_) return 0;
    const auto at = static_cast<std::uint64_t>(std::max<TextPos>(pos, 0));
    // Hex rows are capped at HexRowCount, which is the empty row after the dump's last line break.
    if (hex_) return std::min(at / kHexRowText, model_->HexRowCount());
    // In text mode the row's key is its start byte.
    return model_->RowAt(at).start;
}

FileViewport::Place FileViewport::Step(Place place, int lines) const {
    for (; lines > 0; --lines) {
        // Moves one wrapped line at a time, crossing into the next row at a row's last line, and
        // stops at either end of the text.
        if (place.line + 1 < Laid(place.row).layout.lineCount()) ++place.line;
        else if (!IsLastRow(place.row)) place = {NextRow(place.row), 0};
        else break;
    }
    for (; lines < 0; ++lines) {
        if (place.line > 0) {
            --place.line;
            continue;
        }
        const std::uint64_t previous = PreviousRow(place.row);
        if (previous == place.row) break;
        // Stepping back into a row lands on its last wrapped line.
        place = {previous, Laid(previous).layout.lineCount() - 1};
    }
    return place;
}

FileViewport::Place FileViewport::PlaceOf(TextPos pos) const {
    const std::uint64_t row = RowOf(pos);
    const LaidRow& laid = Laid(row);
    // The offset within the row is never negative, even for a position before the row's start.
    const std::uint64_t inRow = static_cast<std::uint64_t>(std::max<TextPos>(pos, 0)) - std::min<std::uint64_t>(laid.file.start, pos);
    auto unit = std::lower_bound(laid.unitBytes.begin(), laid.unitBytes.end(), inRow) - laid.unitBytes.begin();
    // A unit past the text (the row's end) is clamped to its length, so the place is on the last
    // line.
    const QTextLine line = laid.layout.lineForTextPosition(static_cast<int>(std::min<std::ptrdiff_t>(unit, laid.layout.text().size())));
    return Place{row, line.isValid() ? line.lineNumber() : 0};
}

TextPos FileViewport::PositionInLine(Place place, qreal x) const {
    const LaidRow& laid = Laid(place.row);
    const QTextLine line = laid.layout.lineAt(place.line);
    int unit = line.isValid() ? line.xToCursor(x) : 0;
    // Keeps the unit inside unitBytes, which has one more entry than the text has units.
    unit = std::clamp(unit, 0, static_cast<int>(laid.unitBytes.size()) - 1);
    return static_cast<TextPos>(laid.file.start + laid.unitBytes[static_cast<std::size_t>(unit)]);
}

TextPos FileViewport::PositionAt(QPoint point) const {
    // A point above the viewport counts as the top line.
    const int lines = std::max(0, point.y()) / LineHeight();
    return PositionInLine(Step(top_, lines), point.x() - LeftEdge());
}

// ---- Painting -----------------------------------------------------------------

void FileViewport::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    if (!model_) return;
    painter.setPen(palette().color(QPalette::Text));
    const TextRange selection = GetSelection();
    const int height = viewport()->height(), lineHeight = LineHeight();
    QTextCharFormat selected;
    selected.setBackground(palette().color(QPalette::Highlight));
    selected.setForeground(palette().color(QPalette::HighlightedText));
    Place at = top_;
    for (int y = 0; y < height;) {
        const LaidRow& laid = Laid(at.row);
        auto unitOf = [&](TextPos pos) {
            // The selection and caret are clamped to this row's bytes before being mapped to
            // units, so a range that starts or ends in another row covers the row's whole extent.
            const auto inRow = static_cast<std::uint32_t>(std::clamp<TextPos>(pos - static_cast<TextPos>(laid.file.start), 0,
                                                                               laid.unitBytes.back()));
            return static_cast<int>(std::lower_bound(laid.unitBytes.begin(), laid.unitBytes.end(), inRow) - laid.unitBytes.begin());
        };
        QList<QTextLayout::FormatRange> ranges;
        if (!selection.Empty() && selection.start < static_cast<TextPos>(laid.file.next) &&
            selection.end > static_cast<TextPos>(laid.file.start)) {
            const int from = unitOf(selection.start), to = unitOf(selection.end);
            if (to > from) ranges.append(QTextLayout::FormatRange{from, to - from, selected});
        }
        const int lines = laid.layout.lineCount() - at.line;
        // Shifts the layout so that top_'s wrapped line, not its first line, is drawn at y; lines
        // above it fall outside the clip rectangle.
        const qreal originY = y - laid.layout.lineAt(at.line).y();
        laid.layout.draw(&painter, QPointF(LeftEdge(), originY), ranges, QRectF(0, y, viewport()->width(), lines * lineHeight));
        // A caret exactly at a row's next offset belongs to the following row, except on the last
        // row, where it may sit at the end of the text.
        const bool caretHere = caret_ >= static_cast<TextPos>(laid.file.start) &&
                               (caret_ < static_cast<TextPos>(laid.file.next) || IsLastRow(at.row));
        if (caretHere && hasFocus()) {
            const int unit = unitOf(caret_);
            const QTextLine line = laid.layout.lineForTextPosition(std::min(unit, static_cast<int>(laid.layout.text().size())));
            if (line.isValid()) {
                const qreal x = LeftEdge() + line.cursorToX(unit);
                const qreal top = originY + line.y();
                painter.drawLine(QPointF(x, top), QPointF(x, top + lineHeight - 1));
            }
        }
        y += lines * lineHeight;
        if (IsLastRow(at.row)) break;
        at = {NextRow(at.row), 0};
    }
}

void FileViewport::UpdateScrollBars() {
    QScrollBar* bar = verticalScrollBar();
    const TextPos length = TextLength();
    // In text mode top_.row is already a byte offset; in hex mode it is turned into positions, and
    // either is divided by the text length.
    const double share = length > 0 ? double(hex_ ? top_.row * kHexRowText : top_.row) / double(length) : 0.0;
    // Blocks the bar's signals so that setting its value does not trigger scrolling again.
    QSignalBlocker block(bar);
    const int rows = std::max<int>(1, LineCount());
    bar->setPageStep(std::max(1, static_cast<int>(double(kScrollRange) * VisibleRowCount() / rows)));
    bar->setValue(static_cast<int>(share * kScrollRange));
    QScrollBar* across = horizontalScrollBar();
    const bool wide = horizontalBar_ && (!wrap_ || hex_);
    // Without a measured width, the horizontal range is at least 4000 pixels minus the viewport,
    // and ScrollCaretAcross widens it further when the caret goes beyond.
    across->setRange(0, wide ? std::max({0, across->maximum(), 4000 - viewport()->width()}) : 0);
    across->setPageStep(viewport()->width());
    setHorizontalScrollBarPolicy(wide ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void FileViewport::Changed() {
    UpdateScrollBars();
    viewport()->update();
    if (listener_) listener_->OnSelectionChanged();
}

void FileViewport::Relayout() {
    layouts_.clear();
    // Wrapped line counts change with a new layout, so top_ falls back to its row's first line.
    top_.line = 0;
    Changed();
}

void FileViewport::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Only wrapped text depends on the width, so only that needs a fresh layout.
    if (wrap_ && !hex_) Relayout();
    else UpdateScrollBars();
}

// Painting reads the horizontal bar's value through LeftEdge, so a repaint is enough.
void FileViewport::scrollContentsBy(int, int) { viewport()->update(); }

void FileViewport::ScrollToPlace(Place place) {
    top_ = place;
    UpdateScrollBars();
    viewport()->update();
}

// ---- Caret and keys -----------------------------------------------------------

void FileViewport::MoveCaret(TextPos caret, bool extend) {
    // In text mode the caret is kept at or after the text start; extend keeps the anchor, which
    // makes a selection.
    caret_ = std::clamp<TextPos>(caret, hex_ || !model_ ? 0 : static_cast<TextPos>(model_->TextStart()), TextLength());
    if (!extend) anchor_ = caret_;
    ScrollCaretIntoView();
    Changed();
}

void FileViewport::MoveVertically(int lines, bool extend) {
    const Place place = PlaceOf(caret_);
    // goalX_ holds the x where a run of vertical moves began, so passing through short lines does
    // not lose the column.
    if (goalX_ < 0) {
        const LaidRow& laid = Laid(place.row);
        const auto inRow = static_cast<std::uint32_t>(caret_ - static_cast<TextPos>(laid.file.start));
        const int unit = static_cast<int>(std::lower_bound(laid.unitBytes.begin(), laid.unitBytes.end(), inRow) - laid.unitBytes.begin());
        goalX_ = laid.layout.lineAt(place.line).cursorToX(unit);
    }
    const qreal goal = goalX_;
    MoveCaret(PositionInLine(Step(place, lines), goal), extend);
    // Restores the goal after MoveCaret, undoing any reset made through Changed's listener.
    goalX_ = goal;
}

void FileViewport::ScrollCaretIntoView() {
    if (!model_) return;
    const Place caret = PlaceOf(caret_);
    const int visible = VisibleRowCount();
    Place at = top_;
    for (int i = 0; i < visible; ++i) {
        if (at.row == caret.row && at.line == caret.line) {
            ScrollCaretAcross();
            return;
        }
        const Place next = Step(at, 1);
        // Step returned the same place, so the text ended within the view.
        if (next.row == at.row && next.line == at.line) break;
        at = next;
    }
    const bool above = caret.row < top_.row || (caret.row == top_.row && caret.line < top_.line);
    // A caret above the view becomes the top line; one below it becomes the bottom line.
    ScrollToPlace(above ? caret : Step(caret, -(visible - 1)));
    ScrollCaretAcross();
}

// One character on, or back; over a row's end to the next row's start.
TextPos FileViewport::CharacterStep(TextPos from, bool forward) const {
    const std::uint64_t row = RowOf(from);
    const LaidRow& laid = Laid(row);
    const std::vector<std::uint32_t>& units = laid.unitBytes;
    const auto inRow = static_cast<std::uint32_t>(std::max<TextPos>(from - static_cast<TextPos>(laid.file.start), 0));
    if (forward) {
        // upper_bound skips every unit with the same offset, so both units of a surrogate pair are
        // passed in one step.
        auto next = std::upper_bound(units.begin(), units.end(), inRow);
        if (next != units.end()) return static_cast<TextPos>(laid.file.start + *next);
        // Past a row's end the caret goes to the next row's start, skipping any line-break bytes
        // between end and next.
        return IsLastRow(row) ? from : static_cast<TextPos>(laid.file.next);
    }
    auto at = std::lower_bound(units.begin(), units.end(), inRow);
    if (at != units.begin()) return static_cast<TextPos>(laid.file.start + *std::prev(at));
    const std::uint64_t previous = PreviousRow(row);
    // At a row's start the caret goes back to the previous row's end, before its line break.
    return previous == row ? from : static_cast<TextPos>(Laid(previous).file.end);
}

void FileViewport::ScrollCaretAcross() {
    // Wrapped text never scrolls sideways.
    if (wrap_ && !hex_) return;
    const Place place = PlaceOf(caret_);
    const LaidRow& laid = Laid(place.row);
    const auto inRow = static_cast<std::uint32_t>(std::max<TextPos>(caret_ - static_cast<TextPos>(laid.file.start), 0));
    const int unit = static_cast<int>(std::lower_bound(laid.unitBytes.begin(), laid.unitBytes.end(), inRow) - laid.unitBytes.begin());
    const int x = static_cast<int>(laid.layout.lineAt(place.line).cursorToX(unit));
    QScrollBar* across = horizontalScrollBar();
    const int width = std::max(1, viewport()->width() - 2 * kMargin);
    if (x > across->maximum() + width) across->setMaximum(x);
    if (x < across->value()) across->setValue(std::max(0, x - width / 4));
    else if (x > across->value() + width) across->setValue(x - width + width / 4);
}

void FileViewport::keyPressEvent(QKeyEvent* event) {
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int page = std::max(1, VisibleRowCount() - 1);
    const qreal goal = goalX_;
    // Every key clears the column goal; the vertical keys put it back so a run of moves keeps it.
    goalX_ = -1;
    switch (event->key()) {
        case Qt::Key_Up: goalX_ = goal; MoveVertically(-1, extend); return;
        case Qt::Key_Down: goalX_ = goal; MoveVertically(1, extend); return;
        case Qt::Key_PageUp: goalX_ = goal; MoveVertically(-page, extend); return;
        case Qt::Key_PageDown: goalX_ = goal; MoveVertically(page, extend); return;
        case Qt::Key_Home:
            // Ctrl+Home asks for 0, and MoveCaret raises that to the text start.
            MoveCaret(ctrl ? 0 : PositionInLine(PlaceOf(caret_), 0), extend);
            return;
        case Qt::Key_End:
            // End uses an x beyond any line, so the caret goes to the end of the wrapped line.
            MoveCaret(ctrl ? TextLength() : PositionInLine(PlaceOf(caret_), kNoWrapWidth), extend);
            return;
        case Qt::Key_Left: MoveCaret(CharacterStep(caret_, false), extend); return;
        case Qt::Key_Right: MoveCaret(CharacterStep(caret_, true), extend); return;
        default: break;
    }
    // Escape is passed to the listener's key filter before the scroll area handles it.
    if (listener_ && event->key() == Qt::Key_Escape) {
        EditorKeyEvent key;
        key.key = EditorKey::Escape;
        listener_->OnKeyFilter(key);
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void FileViewport::keyReleaseEvent(QKeyEvent* event) { QAbstractScrollArea::keyReleaseEvent(event); }

void FileViewport::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    goalX_ = -1;
    MoveCaret(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void FileViewport::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    MoveCaret(PositionAt(event->position().toPoint()), true);
}

void FileViewport::mouseDoubleClickEvent(QMouseEvent* event) {
    // The word under the pointer, as the control selects it.
    const TextPos at = PositionAt(event->position().toPoint());
    const LaidRow& laid = Laid(RowOf(at));
    const QString& text = laid.layout.text();
    const auto inRow = static_cast<std::uint32_t>(at - static_cast<TextPos>(laid.file.start));
    int from = static_cast<int>(std::lower_bound(laid.unitBytes.begin(), laid.unitBytes.end(), inRow) - laid.unitBytes.begin());
    int to = from;
    // Words are found in the row's shown UTF-16 text and grow in both directions only within this
    // row.
    auto isWord = [&](int i) { return i >= 0 && i < text.size() && (text[i].isLetterOrNumber() || text[i] == u'_'); };
    while (isWord(from - 1)) --from;
    while (isWord(to)) ++to;
    // Unit boundaries map back through unitBytes to file offsets for the selection.
    anchor_ = static_cast<TextPos>(laid.file.start + laid.unitBytes[static_cast<std::size_t>(from)]);
    caret_ = static_cast<TextPos>(laid.file.start + laid.unitBytes[static_cast<std::size_t>(to)]);
    Changed();
}

void FileViewport::wheelEvent(QWheelEvent* event) {
    // One usual wheel notch of 120 gives three lines; turning the wheel forward gives a negative
    // count and scrolls up.
    const int lines = -event->angleDelta().y() / 40;
    if (lines != 0) ScrollToPlace(Step(top_, lines));
    // A horizontal wheel moves the bar by half its delta.
    if (event->angleDelta().x() != 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - event->angleDelta().x() / 2);
}

void FileViewport::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
    if (listener_) listener_->OnFocusLost();
}

void FileViewport::contextMenuEvent(QContextMenuEvent* event) {
    if (listener_) listener_->OnContextMenu(ScreenPoint{event->globalPos().x(), event->globalPos().y()});
}

// ---- TextControl --------------------------------------------------------------

std::string FileViewport::GetText() const { return GetTextRange(TextRange{0, TextLength()}); }

std::string FileViewport::GetTextRange(TextRange range) const {
    if (!model_ || range.end <= range.start) return {};
    if (!hex_) return model_->TextOf(static_cast<std::uint64_t>(range.start), static_cast<std::uint64_t>(range.end));
    std::string text;
    const auto start = static_cast<std::uint64_t>(range.start), end = static_cast<std::uint64_t>(range.end);
    // Each dump row, with a line feed added, is placed at row × kHexRowText and then cut to the
    // range. For example, positions 70 to 80 take characters 1 to 11 of row 1.
    for (std::uint64_t row = start / kHexRowText; row * kHexRowText < end && row < model_->HexRowCount(); ++row) {
        std::string line = model_->HexRow(row) + "\n";
        const std::uint64_t base = row * kHexRowText;
        const std::size_t from = static_cast<std::size_t>(std::max(start, base) - base);
        const std::size_t to = static_cast<std::size_t>(std::min<std::uint64_t>(end - base, line.size()));
        if (to > from) text += line.substr(from, to - from);
    }
    return text;
}

TextPos FileViewport::TextLength() const {
    if (!model_) return 0;
    if (!hex_) return static_cast<TextPos>(model_->Length());
    // Every dump row takes 69 positions, a short last one too: the empty row
    // after the last break starts at rows × 69.
    return static_cast<TextPos>(model_->HexRowCount() * kHexRowText);
}

TextRange FileViewport::GetSelection() const { return TextRange{std::min(anchor_, caret_), std::max(anchor_, caret_)}; }

void FileViewport::SetSelection(TextPos anchor, TextPos caret) {
    // Both ends are clamped to the same bounds as the caret, and the column goal is cleared.
    const TextPos low = hex_ || !model_ ? 0 : static_cast<TextPos>(model_->TextStart());
    anchor_ = std::clamp<TextPos>(anchor, low, TextLength());
    caret_ = std::clamp<TextPos>(caret, low, TextLength());
    goalX_ = -1;
    Changed();
}

ScreenPoint FileViewport::PositionToScreen(TextPos pos) const {
    const Place place = PlaceOf(pos);
    int lines = 0;
    // Counts wrapped lines from top_ down to the position's place. A place not met within the
    // visible lines is reported at the bottom of the view, and x is always the left margin.
    for (Place at = top_; lines < VisibleRowCount() && !(at.row == place.row && at.line == place.line); ++lines) at = Step(at, 1);
    const QPoint global = viewport()->mapToGlobal(QPoint(kMargin, std::min(lines, VisibleRowCount()) * LineHeight()));
    return ScreenPoint{global.x(), global.y()};
}

int FileViewport::LineCount() const {
    if (!model_) return 1;
    // Counts the empty row after the dump's last line break as one more line.
    if (hex_) return static_cast<int>(std::min<std::uint64_t>(model_->HexRowCount() + 1, INT32_MAX));
    // Until indexing completes, the count comes from the index as it stands, never below 1.
    return static_cast<int>(std::clamp<std::int64_t>(model_->Index().LineCount(), 1, INT32_MAX));
}

int FileViewport::LineFromChar(TextPos pos) const {
    if (!model_) return 0;
    if (hex_) return static_cast<int>(std::min<TextPos>(pos / static_cast<TextPos>(kHexRowText), INT32_MAX));
    const std::int64_t line = model_->Index().LineOf(static_cast<std::uint64_t>(std::max<TextPos>(pos, 0)), model_->Bytes());
    return static_cast<int>(std::min<std::int64_t>(line, INT32_MAX));
}

TextPos FileViewport::LineIndex(int line) const {
    if (!model_ || line < 0 || line >= LineCount()) return -1;
    if (hex_) return static_cast<TextPos>(static_cast<std::uint64_t>(line) * kHexRowText);
    if (std::optional<std::uint64_t> start = model_->Index().LineStart(line, model_->Bytes())) return static_cast<TextPos>(*start);
    // Not indexed yet: the row at the place the estimate puts the line.
    const double share = double(line) / double(LineCount());
    return static_cast<TextPos>(model_->RowAt(static_cast<std::uint64_t>(share * double(model_->Length()))).start);
}

TextPos FileViewport::LineLength(int line) const {
    const TextPos start = LineIndex(line);
    if (start < 0) return -1;
    if (hex_) return static_cast<TextPos>(model_->HexRow(static_cast<std::uint64_t>(line)).size());
    FileRow row = model_->RowAt(static_cast<std::uint64_t>(start));
    while (row.next == row.end && !model_->IsLastRow(row)) row = model_->RowAfter(row);
    return static_cast<TextPos>(row.end) - start;
}

std::string FileViewport::GetLine(int line) const {
    const TextPos start = LineIndex(line);
    if (start < 0) return {};
    return GetTextRange(TextRange{start, start + LineLength(line)});
}

TextPos FileViewport::FindText(TextRange range, std::string_view utf8, FindOptions options) const {
    // The dump is searched through the file's bytes by the window's find.
    if (!model_ || hex_) return -1;
    FileTextSearch search(*model_, utf8, options);
    return search.First(static_cast<std::uint64_t>(std::max<TextPos>(range.start, 0)),
                        static_cast<std::uint64_t>(std::max<TextPos>(range.end, 0)))
        .offset;
}

void FileViewport::SetCharFormat(const CharFormat& format) {
    charFormat_ = format;
    font_ = QtTextControl::FontOf(format);
    Relayout();
}

bool FileViewport::SetTabStopWidth(int characters) {
    // A tab stop from 1 to 32 characters is accepted, and its width is that many '0' glyphs in the
    // current font.
    if (characters < 1 || characters > 32) return false;
    tabStop_ = QFontMetricsF(font_).horizontalAdvance(QString(characters, QLatin1Char('0')));
    Relayout();
    return tabStop_ > 0;
}

void FileViewport::SetTextColor(Colorref color) { SetPaletteColor(*this, QPalette::Text, color); }

void FileViewport::SetBackgroundColor(Colorref color) { SetPaletteColor(*this, QPalette::Base, color); }

void FileViewport::SetWordWrap(bool wrap) {
    wrap_ = wrap;
    Relayout();
}

void FileViewport::SetHorizontalScrollBar(bool on) {
    horizontalBar_ = on;
    UpdateScrollBars();
}

void FileViewport::Copy() {
    const TextRange selection = GetSelection();
    if (selection.Empty()) return;
    // A selection over kCopyLimit positions only beeps and copies nothing.
    if (static_cast<std::uint64_t>(selection.end - selection.start) > kCopyLimit) {
        QApplication::beep();
        return;
    }
    const std::string text = GetTextRange(selection);
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QApplication::clipboard()->setText(shown);
}

bool FileViewport::CheckNonTextSoFar() {
    if (!model_) return false;
    const std::string start = model_->Bytes().ReadString(model_->TextStart(), FileBlockCache::kBlockSize);
    // Looks for byte 0x01 in the first block after the text start and also uses the index's flag;
    // once nonTextTold_ is set it stays set for this model.
    if (start.find('\x01') != std::string::npos || model_->Index().SawCharacterOne()) nonTextTold_ = true;
    return nonTextTold_;
}

std::string FileViewport::PositionText() {
    const TextPos start = GetSelection().start;
    if (hex_) return HexDumpOffsetText(static_cast<std::uint64_t>(LineFromChar(start)));
    bool exact = false;
    const std::int64_t line = model_ ? model_->Index().LineOf(static_cast<std::uint64_t>(start), model_->Bytes(), &exact) : 0;
    // When the line number is only an estimate, the column is counted from the row's start instead
    // of the line's start.
    std::optional<std::uint64_t> lineStart = model_ && exact ? model_->Index().LineStart(line, model_->Bytes()) : std::nullopt;
    const std::uint64_t from = lineStart ? *lineStart : (model_ ? model_->RowAt(static_cast<std::uint64_t>(start)).start : 0);
    const std::uint64_t distance = static_cast<std::uint64_t>(start) - std::min<std::uint64_t>(from, start);
    // Columns count characters; inside a line of many MiB they count bytes.
    const TextPos column = distance <= (std::uint64_t{1} << 20) && model_
                               ? TextLengthOf(model_->TextOf(from, static_cast<std::uint64_t>(start)))
                               : static_cast<TextPos>(distance);
    char text[64];
    // Both numbers are shown counting from 1, so the text start gives "Ln 1, Col 1".
    std::snprintf(text, sizeof text, "Ln %lld, Col %lld", static_cast<long long>(line + 1), static_cast<long long>(column + 1));
    return text;
}

}  // namespace quorvane
