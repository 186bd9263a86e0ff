/*
 * Implements the editor's TextControl interface on a QPlainTextEdit. Text crosses the boundary as
 * UTF-8: ToShown swaps each CR for a visible symbol before the text enters the document, and
 * FromShown maps that symbol and the paragraph separator back, so a CR inside a line survives a
 * round trip. The document's signals go on to the listener, and the contentsChanged handler also
 * drops the PlainText cache that FindText uses for multi-line searches. Key, focus and
 * context-menu events go to the listener first; an event the listener takes never reaches the base
 * widget.
 */
#include "editor/QtTextControl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "editor/SelectionBar.h"
#include "editor/WidgetColors.h"

namespace quorvane {

namespace {

// A text that already contains this symbol comes back out of FromShown with a CR in its place.
constexpr char16_t kShownCr = 0x240D;  // SYMBOL FOR CARRIAGE RETURN

Colorref FromQColor(const QColor& color) { return MakeColorref(color.red(), color.green(), color.blue()); }

// The characters that count as part of a word for whole-word search: letters, digits and
// underscore.
bool IsWordCharacter(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Only the keys the listener filters on are mapped. Any other key leaves key.key at
// EditorKeyEvent's default, while the modifiers and the release flag are always filled in.
EditorKeyEvent ToEditorKey(const QKeyEvent* event, bool release) {
    EditorKeyEvent key;
    key.release = release;
    Qt::KeyboardModifiers modifiers = event->modifiers();
    key.ctrl = modifiers & Qt::ControlModifier;
    key.shift = modifiers & Qt::ShiftModifier;
    key.alt = modifiers & Qt::AltModifier;
    int code = event->key();
    if (code == Qt::Key_Return || code == Qt::Key_Enter) key.key = EditorKey::Enter;
    else if (code == Qt::Key_Insert) key.key = EditorKey::Insert;
    else if (code == Qt::Key_Control) key.key = EditorKey::Control;
    else if (code == Qt::Key_Alt) key.key = EditorKey::Alt;
    else if (code == Qt::Key_Escape) key.key = EditorKey::Escape;
    else if (code >= Qt::Key_0 && code <= Qt::Key_9) {
        key.key = EditorKey::Digit;
        // Qt's digit key codes are consecutive, so Key_7 gives digit 7.
        key.digit = code - Qt::Key_0;
    }
    return key;
}

}  // namespace

QtTextControl::QtTextControl(QWidget* parent) : QPlainTextEdit(parent) {
    setUndoRedoEnabled(true);
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        // The cache is dropped before the listener runs, so a listener that calls PlainText sees
        // the new text.
        plainCacheValid_ = false;
        if (listener_) listener_->OnTextChanged();
    });
    // Both caret moves and selection changes notify the listener, so one user action can produce
    // two OnSelectionChanged calls.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (listener_) listener_->OnSelectionChanged();
    });
    connect(this, &QPlainTextEdit::selectionChanged, this, [this] {
        if (listener_) listener_->OnSelectionChanged();
    });
    connect(document(), &QTextDocument::modificationChanged, this, [this](bool modified) {
        if (listener_) listener_->OnModifiedChanged(modified);
    });
}

QString QtTextControl::ToShown(const std::string& utf8) {
    // The size is passed explicitly, so embedded NUL bytes are kept.
    QString shown = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    shown.replace(QChar(u'\r'), QChar(kShownCr));
    return shown;
}

std::string QtTextControl::FromShown(const QString& shown) {
    QString text = shown;
    // The document gives block breaks as U+2029. These become LF first, and then the CR symbol
    // goes back to CR, so the text's line breaks come out as LF and its lone CRs as CR.
    text.replace(QChar::ParagraphSeparator, QChar(u'\n'));
    text.replace(QChar(kShownCr), QChar(u'\r'));
    return text.toStdString();
}

const QString& QtTextControl::PlainText() const {
    if (!plainCacheValid_) {
        // The raw text keeps no-break spaces that toPlainText would turn into blanks.
        plainCache_ = document()->toRawText();
        // With block breaks as single LF characters, indexes into this string equal the document's
        // cursor positions one to one, and FindText relies on that.
        plainCache_.replace(QChar::ParagraphSeparator, QChar(u'\n'));
        plainCacheValid_ = true;
    }
    return plainCache_;
}

void QtTextControl::SetText(const std::string& utf8) {
    QString shown = ToShown(utf8);
    // The limit counts UTF-16 units of the shown text; a limit of 0 means no limit.
    if (textLimit_ > 0 && shown.size() > textLimit_) shown.truncate(static_cast<qsizetype>(textLimit_));
    setPlainText(shown);
    plainCacheValid_ = false;
}

void QtTextControl::SetFormattedText(const std::vector<TextRun>& runs) {
    // The document is emptied first; then each run is appended at the moving cursor with its own
    // character format.
    clear();
    QTextCursor cursor(document());
    for (const TextRun& run : runs) {
        QTextCharFormat format;
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.italic);
        format.setFontUnderline(run.underline);
        // Heights are in twips, 20 to the point: 240 gives 12 pt. A height of 0 keeps the default
        // size.
        if (run.heightTwips > 0) format.setFontPointSize(run.heightTwips / 20.0);
        if (!run.faceName.empty()) format.setFontFamilies({QString::fromStdString(run.faceName)});
        if (run.hasColor) format.setForeground(ToQColor(run.color));
        cursor.insertText(ToShown(run.text), format);
    }
    // The undo history is cleared, so the loaded runs cannot be undone, and the caret goes back to
    // the start.
    document()->clearUndoRedoStacks();
    moveCursor(QTextCursor::Start);
    plainCacheValid_ = false;
}

std::string QtTextControl::GetText() const {
    QString text = document()->toRawText();
    return FromShown(text);
}

std::string QtTextControl::GetTextRange(TextRange range) const {
    TextPos length = TextLength();
    // The start is clamped to the text, and the end is clamped between the start and the text's
    // end, so a reversed range such as {10, 4} gives an empty string.
    TextPos start = std::clamp<TextPos>(range.start, 0, length);
    TextPos end = std::clamp<TextPos>(range.end, start, length);
    QTextCursor cursor = CursorAt(start);
    cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
    // selectedText gives block breaks as U+2029, which FromShown turns into LF.
    return FromShown(cursor.selectedText());
}

// characterCount includes the final block break the document always has, so an empty document
// counts 1 and has length 0. The max keeps the result from going below 0.
TextPos QtTextControl::TextLength() const { return std::max(0, document()->characterCount() - 1); }

TextRange QtTextControl::GetSelection() const {
    QTextCursor cursor = textCursor();
    // selectionStart and selectionEnd come ordered whichever way the user selected, so which end
    // holds the caret is not reported.
    return TextRange{cursor.selectionStart(), cursor.selectionEnd()};
}

QTextCursor QtTextControl::CursorAt(TextPos pos) const {
    QTextCursor cursor(document());
    cursor.setPosition(static_cast<int>(std::clamp<TextPos>(pos, 0, TextLength())));
    return cursor;
}

void QtTextControl::SetSelection(TextPos anchor, TextPos caret) {
    QTextCursor cursor = CursorAt(anchor);
    // The anchor is clamped in CursorAt and the caret here, so out-of-range values select up to
    // the nearest end of the text.
    cursor.setPosition(static_cast<int>(std::clamp<TextPos>(caret, 0, TextLength())), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

std::string QtTextControl::GetSelectedText() const { return GetTextRange(GetSelection()); }

void QtTextControl::ReplaceSelection(const std::string& utf8, bool canUndo) {
    QTextCursor cursor = textCursor();
    if (!canUndo) document()->setUndoRedoEnabled(false);
    cursor.insertText(ToShown(utf8));
    if (!canUndo) document()->setUndoRedoEnabled(true);
    // Setting the cursor back on the widget puts the caret after the inserted text.
    setTextCursor(cursor);
}

void QtTextControl::PostTypedText(const std::string& utf8) {
    QString shown = ToShown(utf8);
    // The call is queued, so the text is inserted after the current event has been handled, the
    // way typed input arrives.
    QMetaObject::invokeMethod(this, [this, shown] { insertPlainText(shown); }, Qt::QueuedConnection);
}

// Only the selection is deleted, not the whole text; with no selection, nothing changes.
void QtTextControl::Clear() { textCursor().removeSelectedText(); }

ScreenPoint QtTextControl::PositionToScreen(TextPos pos) const {
    // The top-left corner of the caret rectangle at pos, mapped from viewport coordinates to
    // global screen coordinates.
    QRect rect = cursorRect(CursorAt(pos));
    QPoint global = viewport()->mapToGlobal(rect.topLeft());
    return ScreenPoint{global.x(), global.y()};
}

int QtTextControl::LineCount() const { return document()->blockCount(); }

int QtTextControl::LineFromChar(TextPos pos) const {
    // The position is clamped, so a position past the end gives the last line.
    return document()->findBlock(static_cast<int>(std::clamp<TextPos>(pos, 0, TextLength()))).blockNumber();
}

TextPos QtTextControl::LineIndex(int line) const {
    QTextBlock block = document()->findBlockByNumber(line);
    // Returns -1 for any line number outside 0 .. LineCount() - 1.
    return block.isValid() ? block.position() : -1;
}

TextPos QtTextControl::LineLength(int line) const {
    QTextBlock block = document()->findBlockByNumber(line);
    // A block's length includes its break, so 1 is subtracted: the line "abc" gives 3.
    return block.isValid() ? block.length() - 1 : -1;
}

std::string QtTextControl::GetLine(int line) const {
    QTextBlock block = document()->findBlockByNumber(line);
    // An out-of-range line gives an empty string, the same as an empty line.
    return block.isValid() ? FromShown(block.text()) : std::string();
}

namespace {

// The first match of needle in text at or after from whose end lies by end
// (an index into text), honouring whole words; -1 when none.
qsizetype FindInString(const QString& text, const QString& needle, qsizetype from, qsizetype end, FindOptions options) {
    Qt::CaseSensitivity sensitivity = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The loop runs while the needle still fits before end. Each hit rejected as not a whole word
    // restarts the search one character after it, so overlapping candidates are tried too.
    while (from + needle.size() <= end) {
        // Searching a view cut off at end keeps a match from running past end. The word-boundary
        // checks below still look at the full text, past end.
        qsizetype found = QStringView(text).left(end).indexOf(needle, from, sensitivity);
        if (found < 0) return -1;
        qsizetype after = found + needle.size();
        bool wordStart = found == 0 || !IsWordCharacter(text.at(found - 1));
        // With "cat" in "cats", the next character "s" is a word character, so the hit is rejected
        // when whole words are asked for.
        bool wordEnd = after >= text.size() || !IsWordCharacter(text.at(after));
        if (!options.wholeWord || (wordStart && wordEnd)) return found;
        from = found + 1;
    }
    return -1;
}

}  // namespace

TextPos QtTextControl::FindText(TextRange range, std::string_view utf8, FindOptions options) const {
    QString needle = ToShown(std::string(utf8));
    TextPos length = TextLength();
    TextPos start = std::clamp<TextPos>(range.start, 0, length);
    TextPos end = std::clamp<TextPos>(range.end, 0, length);
    // An empty needle, or a range shorter than the needle (a reversed range included), finds
    // nothing.
    if (needle.isEmpty() || end - start < needle.size()) return -1;
    if (needle.contains(QChar(u'\n'))) {
        // Only a text with a line break can match across lines: search the whole text.
        qsizetype found = FindInString(PlainText(), needle, static_cast<qsizetype>(start), static_cast<qsizetype>(end), options);
        return found;
    }
    // Line by line, so that no copy of the whole text is needed.
    for (QTextBlock block = document()->findBlock(static_cast<int>(start)); block.isValid() && block.position() < end;
         block = block.next()) {
        qsizetype blockStart = block.position();
        QString text = block.text();
        // The first block is searched from start; later blocks are searched from 0. Each block
        // stops at its own end or at end, whichever is first. A start of 12 in a block at position
        // 10 gives from = 2.
        qsizetype from = std::max<qsizetype>(0, static_cast<qsizetype>(start) - blockStart);
        qsizetype until = std::min<qsizetype>(text.size(), static_cast<qsizetype>(end) - blockStart);
        qsizetype found = FindInString(text, needle, from, until, options);
        // The index within the block is turned back into a document position. On this path a match
        // never spans a block break.
        if (found >= 0) return blockStart + found;
    }
    return -1;
}

QFont QtTextControl::FontOf(const CharFormat& format) {
    QFont font(QString::fromStdString(format.faceName));
    // The height is in twips: 200 gives 10 pt.
    if (format.height > 0) font.setPointSizeF(format.height / 20.0);
    font.setBold(format.bold);
    font.setItalic(format.italic);
    font.setUnderline(format.underline);
    // A value of 1 in the low two bits of pitchAndFamily asks for a monospace style hint; the 0x31
    // from SystemFixedFont has it, since 0x31 & 3 = 1.
    if ((format.pitchAndFamily & 0x3) == 1) font.setStyleHint(QFont::Monospace);
    return font;
}

void QtTextControl::SetCharFormat(const CharFormat& format) {
    // The format is stored as given, so GetCharFormat returns it exactly and not as Qt resolved
    // the font.
    charFormat_ = format;
    QFont font = FontOf(format);
    setFont(font);
    // The font is set on both the widget and the document's default, so existing plain text and
    // new text take it as a whole.
    document()->setDefaultFont(font);
    // Formatted runs keep their own looks only in the viewer of rich text,
    // which never gets here; plain text takes the font as a whole.
}

CharFormat QtTextControl::SystemFixedFont() const {
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    CharFormat format;
    // 200 twips, that is 10 pt, whatever size the system's fixed font has.
    format.height = 200;
    // Any weight above Medium counts as bold.
    format.bold = fixed.weight() > QFont::Medium;
    format.italic = fixed.italic();
    format.underline = fixed.underline();
    format.charSet = 0;
    format.pitchAndFamily = 0x31;  // fixed pitch, modern family
    // The family name is cut to kMaxFaceNameCharacters UTF-16 units before it is converted.
    format.faceName = fixed.family().left(static_cast<qsizetype>(kMaxFaceNameCharacters)).toStdString();
    return format;
}

bool QtTextControl::SetTabStopWidth(int characters) {
    // Accepts 1 to 32 characters. The width is measured as that many "0" characters in the current
    // font, so 4 gives the advance of "0000". The stops do not follow a later font change, so call
    // this after SetCharFormat.
    if (characters < 1 || characters > 32) return false;
    QFontMetricsF metrics(font());
    qreal width = metrics.horizontalAdvance(QString(characters, QLatin1Char('0')));
    // A width the font metrics report as zero is refused, and the tab stops stay as they were.
    if (width <= 0) return false;
    setTabStopDistance(width);
    return true;
}

Colorref QtTextControl::SystemColor(SystemColorRole role) const {
    QPalette palette = QApplication::palette(this);
    switch (role) {
        case SystemColorRole::WindowText: return FromQColor(palette.color(QPalette::Text));
        case SystemColorRole::Window: return FromQColor(palette.color(QPalette::Base));
        case SystemColorRole::Menu: return FromQColor(palette.color(QPalette::Window));
    }
    // The listed roles never reach this line; any other role gives 0.
    return 0;
}

void QtTextControl::SetTextColor(Colorref color) { SetPaletteColor(*this, QPalette::Text, color); }

void QtTextControl::SetBackgroundColor(Colorref color) { SetPaletteColor(*this, QPalette::Base, color); }

void QtTextControl::SetWordWrap(bool wrap) { setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); }

void QtTextControl::SetSelectionBar(bool on) {
    // The left viewport margin makes room for the bar. The bar is created the first time it is
    // switched on and is only shown or hidden after that.
    setViewportMargins(on ? SelectionBar::kWidth : 0, 0, 0, 0);
    if (on && !selectionBar_) selectionBar_ = new SelectionBar(*this);
    if (selectionBar_) selectionBar_->setVisible(on);
}

void QtTextControl::SetHorizontalScrollBar(bool on) {
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void QtTextControl::SetRedraw(bool on) {
    setUpdatesEnabled(on);
    // While redraw is off, nothing repaints. Switching it back on schedules one repaint of the
    // viewport to show changes made in the meantime.
    if (on) viewport()->update();
}

void QtTextControl::SetReadOnly(bool readOnly) {
    setReadOnly(readOnly);
    // The viewer still moves the caret and selects with the keyboard.
    if (readOnly) setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void QtTextControl::SendKey(EditorKey key) {
    // Only Insert, Enter and Escape are mapped; any other key is ignored.
    int code = key == EditorKey::Insert ? Qt::Key_Insert
             : key == EditorKey::Enter  ? Qt::Key_Return
             : key == EditorKey::Escape ? Qt::Key_Escape
                                        : 0;
    if (code == 0) return;
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
    // The press and release are sent synchronously, so they pass through keyPressEvent,
    // keyReleaseEvent and the listener's filter like real keys.
    QApplication::sendEvent(this, &press);
    QApplication::sendEvent(this, &release);
}

bool QtTextControl::IsModified() const { return document()->isModified(); }

void QtTextControl::SetModified(bool modified) { document()->setModified(modified); }

bool QtTextControl::CanUndo() const { return document()->isUndoAvailable(); }

bool QtTextControl::CanRedo() const { return document()->isRedoAvailable(); }

void QtTextControl::EmptyUndoBuffer() { document()->clearUndoRedoStacks(); }

bool QtTextControl::FilterKey(QKeyEvent* event, bool release) {
    // With no listener set, nothing is filtered.
    return listener_ && listener_->OnKeyFilter(ToEditorKey(event, release));
}

void QtTextControl::keyPressEvent(QKeyEvent* event) {
    if (FilterKey(event, false)) return;
    // A plain Insert toggles overwrite mode here. Shift+Insert and Ctrl+Insert go on to the base
    // class, and so does a plain Insert in a read-only control.
    bool plainInsert = event->key() == Qt::Key_Insert && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    if (plainInsert && !isReadOnly()) {
        setOverwriteMode(!overwriteMode());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void QtTextControl::keyReleaseEvent(QKeyEvent* event) {
    if (FilterKey(event, true)) return;
    QPlainTextEdit::keyReleaseEvent(event);
}

void QtTextControl::focusOutEvent(QFocusEvent* event) {
    if (listener_) listener_->OnFocusLost();
    QPlainTextEdit::focusOutEvent(event);
}

void QtTextControl::contextMenuEvent(QContextMenuEvent* event) {
    // Without a listener, the base class shows its own menu; with one, the base class never builds
    // a menu.
    if (!listener_) return QPlainTextEdit::contextMenuEvent(event);
    listener_->OnContextMenu(ScreenPoint{event->globalPos().x(), event->globalPos().y()});
}

void QtTextControl::insertFromMimeData(const QMimeData* source) {
    // Plain text only, whatever else the clipboard offers.
    if (source && source->hasText()) insertPlainText(source->text());
}

bool QtTextControl::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Redo is not in this list, so the control keeps handling its own redo key.
        for (QKeySequence::StandardKey command : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                                  QKeySequence::Undo, QKeySequence::SelectAll}) {
            if (key->matches(command)) return false;  // not taken: the window's command runs
        }
    }
    return QPlainTextEdit::event(event);
}

}  // namespace quorvane
