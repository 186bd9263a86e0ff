/*
 * Puts a narrow strip, a child of the text control, into the margin left of its viewport, and
 * turns left-button presses and drags on it into line selections in the text. An event filter on
 * the viewport moves and resizes the strip whenever the viewport moves or resizes. A press maps
 * its height to the shown line there, keeps that line in pressed_ and selects it; each move with
 * the button held selects from the pressed line to the line under the mouse.
 */
#include "editor/SelectionBar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

namespace quorvane {

SelectionBar::SelectionBar(QPlainTextEdit& edit) : QWidget(&edit), edit_(edit), viewport_(edit.viewport()) {
    setObjectName(QStringLiteral("SelectionBar"));
    setCursor(Qt::ArrowCursor);
    viewport_->installEventFilter(this);
    FollowViewport();
}

bool SelectionBar::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && watched == viewport_) FollowViewport();
    return QWidget::eventFilter(watched, event);
}

void SelectionBar::FollowViewport() {
    if (!viewport_) return;
    const QRect viewport = viewport_->geometry();
    // The strip sits kWidth pixels left of the viewport, in the margin the caller reserves, and
    // takes the viewport's full height.
    setGeometry(viewport.left() - kWidth, viewport.top(), kWidth, viewport.height());
}

SelectionBar::LineSpan SelectionBar::LineAt(int y) const {
    const QTextCursor cursor = edit_.cursorForPosition(QPoint(0, y));
    const QTextBlock block = cursor.block();
    // characterCount includes the document's final paragraph separator, so minus one is the last
    // real position; for text "ab" it is 3, textEnd 2, and the last block's end min(0+3, 2) stays
    // 2.
    const int textEnd = edit_.document()->characterCount() - 1;
    LineSpan span{block.position(), std::min(block.position() + block.length(), textEnd)};
    const QTextLayout* layout = block.layout();
    const QTextLine line = layout ? layout->lineForTextPosition(cursor.position() - block.position()) : QTextLine();
    if (!line.isValid()) return span;
    span.start = block.position() + line.textStart();
    // Only a wrapped line that is not its block's last ends at its own text; the last line keeps
    // the block end, which takes in the line break.
    if (line.lineNumber() < layout->lineCount() - 1) span.end = span.start + line.textLength();
    return span;
}

void SelectionBar::SelectTo(const LineSpan& line) {
    QTextCursor cursor(edit_.document());
    // Going down (or staying on the pressed line) anchors at the pressed line's start, going up
    // anchors at its end, so the pressed line stays selected either way.
    if (line.start >= pressed_.start) {
        cursor.setPosition(pressed_.start);
        cursor.setPosition(line.end, QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(pressed_.end);
        cursor.setPosition(line.start, QTextCursor::KeepAnchor);
    }
    edit_.setTextCursor(cursor);
}

void SelectionBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    edit_.setFocus(Qt::MouseFocusReason);
    pressed_ = LineAt(event->position().toPoint().y());
    SelectTo(pressed_);
}

void SelectionBar::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
    const int y = event->position().toPoint().y();
    // Dragging past either end scrolls, a line per move.
    if (y < 0) edit_.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (y >= height()) edit_.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // y is clamped into the strip so that, after a scroll, LineAt picks the top or bottom shown
    // line.
    SelectTo(LineAt(std::clamp(y, 0, std::max(0, height() - 1))));
}

}  // namespace quorvane
