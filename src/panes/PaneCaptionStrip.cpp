/*
 * Shows a pane's caption as a fixed-height strip. SetText stores the full caption from CaptionText
 * and notes whether a real filter is part of it, which ShortenCaption uses when trimming.
 * paintEvent fills the strip with the active or inactive palette colours, draws a raised frame and
 * draws ShownText, shortened to the current width when allowed. Presses and double-clicks emit the
 * strip's signals and then still reach the base QWidget handlers.
 */
#include "panes/PaneCaptionStrip.h"

#include <QFontDatabase>
#include <QPainter>
#include <QStyleOptionFrame>

#include "panes/CaptionText.h"
#include "ui/QStringBytes.h"

namespace quorvane {
namespace {

const QFont& CaptionFont() {
    // A function-local static, so the title font is looked up once, on first use, and shared by
    // every strip.
    static const QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    return font;
}

}  // namespace

PaneCaptionStrip::PaneCaptionStrip(QWidget* parent) : QWidget(parent) {
    setFont(CaptionFont());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PaneCaptionStrip::SetText(const std::string& displayName, const std::string& filterText, bool shortenable) {
    fullText_ = CaptionText(displayName, filterText);
    // A filter of "*" or an empty filter counts as no filter shown.
    filterShown_ = !(filterText == "*" || filterText.empty());
    shortenable_ = shortenable;
    update();
}

void PaneCaptionStrip::SetActive(bool active) {
    // No repaint when the state is unchanged.
    if (active_ == active) return;
    active_ = active;
    update();
}

QString PaneCaptionStrip::ShownText() const {
    if (!shortenable_) return QStringFromBytes(fullText_);
    QFontMetrics metrics(font());
    auto measure = [&](const std::string& text) { return metrics.horizontalAdvance(QStringFromBytes(text)); };
    // Six pixels less than the widget width leaves room around the text, which paintEvent draws
    // four pixels in from the left edge.
    return QStringFromBytes(ShortenCaption(fullText_, width() - 6, filterShown_, measure));
}

// Three pixels above and below the text: with a font 16 pixels high the hint is 100 by 22.
QSize PaneCaptionStrip::sizeHint() const { return {100, QFontMetrics(font()).height() + 6}; }

void PaneCaptionStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    QColor background = active_ ? colours.color(QPalette::Active, QPalette::Highlight)
                                : colours.color(QPalette::Inactive, QPalette::Mid);
    QColor foreground = active_ ? colours.color(QPalette::Active, QPalette::HighlightedText)
                                : colours.color(QPalette::Inactive, QPalette::WindowText);
    painter.fillRect(rect(), background);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = 1;
    frame.state |= QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
    painter.setPen(foreground);
    QFontMetrics metrics(font());
    // Baseline at 3 plus ascent puts the top of the glyphs three pixels below the strip's top,
    // matching the padding in sizeHint.
    painter.drawText(4, 3 + metrics.ascent(), ShownText());
}

void PaneCaptionStrip::mousePressEvent(QMouseEvent* event) {
    emit clicked();
    QWidget::mousePressEvent(event);
}

void PaneCaptionStrip::mouseDoubleClickEvent(QMouseEvent* event) {
    emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

}  // namespace quorvane
