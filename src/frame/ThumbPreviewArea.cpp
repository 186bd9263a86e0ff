/*
 * Paints the thumbnail bar's picture: the palette's Dark colour over the whole window, then the
 * held image at the rectangle PlacePreview computes.
 */
#include "frame/ThumbPreviewArea.h"

#include <QPainter>

#include "frame/ThumbPreviewRules.h"

namespace quorvane {

ThumbPreviewArea::ThumbPreviewArea(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::ArrowCursor);
    // The paint event fills every pixel itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ThumbPreviewArea::SetImage(QImage image) {
    image_ = std::move(image);
    update();
}

void ThumbPreviewArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    if (image_.isNull()) return;
    PreviewPlacement placed = PlacePreview(image_.width(), image_.height(), width(), height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(placed.x, placed.y, placed.width, placed.height), image_);
}

}  // namespace quorvane
