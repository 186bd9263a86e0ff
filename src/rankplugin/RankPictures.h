#pragma once
// The band's two pictures, built into the library as GIF bytes: the label,
// and the rank strip of 12 equal cells (ranks 0 to 10, no rank in cell 11).
// Paints the label at the left and the rank's cell at the right end of a
// strip of the label's height centred in the window.
#include <QImage>

class QPainter;
class QRect;

namespace rankvue {

class RankPictures {
public:
    // A picture that cannot be decoded stays absent and is not drawn.
    void Load();
    void Release();
    bool HasLabel() const { return !label_.isNull(); }
    bool HasStrip() const { return !strip_.isNull(); }
    int CellWidth() const { return cellWidth_; }

    void Paint(QPainter& painter, const QRect& clientRect, int rankCell) const;
    // Where Paint puts the rank cell for a window of that client rectangle.
    QRect RankCellRect(const QRect& clientRect) const;

private:
    QImage label_;
    QImage strip_;
    int cellWidth_ = 0;
};

}  // namespace rankvue
