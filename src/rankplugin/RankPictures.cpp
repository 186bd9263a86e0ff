/*
 * Decodes the two built-in GIF pictures and paints them into a band window: the label at the left
 * of a centred strip, and one cell of the rank strip at its right end. Load must run before
 * painting. After Release both pictures are null, so Paint draws nothing.
 */
#include "rankplugin/RankPictures.h"

#include "rankplugin/RankCell.h"

#include <QPainter>
#include <QRect>

namespace rankvue {

extern const unsigned char kRankLabelGif[];
extern const unsigned long kRankLabelGifSize;
extern const unsigned char kRankStripGif[];
extern const unsigned long kRankStripGifSize;

namespace {

QImage DecodeGif(const unsigned char* bytes, unsigned long size) {
    return QImage::fromData(bytes, int(size), "GIF");
}

// The client rectangle less 2 pixels on either side, with a strip of the
// label's height centred vertically.
QRect StripRect(const QRect& clientRect, int labelHeight) {
    const QRect inner = clientRect.adjusted(2, 0, -2, 0);
    const int top = inner.top() + (inner.height() - labelHeight) / 2;
    return QRect(inner.left(), top, inner.width(), labelHeight);
}

}  // namespace

void RankPictures::Load() {
    label_ = DecodeGif(kRankLabelGif, kRankLabelGifSize);
    strip_ = DecodeGif(kRankStripGif, kRankStripGifSize);
    // Integer division splits the strip into cells, so a strip 240 pixels wide gives 20-pixel
    // cells. A failed decode has width 0 and so gives 0, and no cell is drawn.
    cellWidth_ = strip_.width() / kRankCellCount;
}

void RankPictures::Release() {
    label_ = QImage();
    strip_ = QImage();
    cellWidth_ = 0;
}

QRect RankPictures::RankCellRect(const QRect& clientRect) const {
    const QRect strip = StripRect(clientRect, label_.height());
    // right() is inclusive, so right()+1 is one past the strip's last column and the cell ends
    // flush with it. For example, left 2 and width 96 give right 97, so a 20-wide cell starts at
    // 78.
    return QRect(strip.right() + 1 - cellWidth_, strip.top(), cellWidth_, strip_.height());
}

void RankPictures::Paint(QPainter& painter, const QRect& clientRect, int rankCell) const {
    const QRect strip = StripRect(clientRect, label_.height());
    if (HasLabel()) painter.drawImage(strip.topLeft(), label_);
    if (HasStrip() && cellWidth_ > 0) {
        // The source cell is picked by index, so rank cell 3 with 20-pixel cells starts at x 60 in
        // the strip picture.
        const QRect source(rankCell * cellWidth_, 0, cellWidth_, strip_.height());
        painter.drawImage(RankCellRect(clientRect), strip_, source);
    }
}

}  // namespace rankvue
