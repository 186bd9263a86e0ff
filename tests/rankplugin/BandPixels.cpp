/*
 * Loads the band's label and strip artwork from the build's artwork directory and grabs what a
 * display window has painted, all converted to ARGB32 so pixels compare as plain values. StripCell
 * cuts the strip into twelve equal cells, and PaintedRankCell and PaintedLabel crop a grab of the
 * window where the rank cell and the label are painted, both centred vertically by the label's
 * height. WaitUntil runs Qt's event loop while it waits, so paints, timers and queued calls happen
 * during the wait.
 */
#include "BandPixels.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

namespace rankvue_test {
namespace {

QImage ArtworkFile(const char* name) {
    return QImage(QString(RANKVUE_ARTWORK_DIR) + "/" + name, "GIF").convertToFormat(QImage::Format_ARGB32);
}

QImage Grab(QWidget* display) { return display->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

// For a 25-pixel window and a 16-pixel label, (25 - 16) / 2 gives a top of 4.
int StripTop(const QWidget* display) { return (display->height() - LabelPicture().height()) / 2; }

}  // namespace

QImage LabelPicture() { return ArtworkFile("rank_label.gif"); }

QImage StripPicture() { return ArtworkFile("rank_strip.gif"); }

QImage StripCell(int cell) {
    const QImage strip = StripPicture();
    // A 228-pixel strip gives 19-pixel cells; cell n starts at n × 19.
    const int width = strip.width() / 12;
    return strip.copy(cell * width, 0, width, strip.height());
}

QImage PaintedRankCell(QWidget* display) {
    const QImage cell = StripCell(0);
    // The rank cell ends 2 pixels short of the right edge: in a 100-pixel window it starts at x =
    // 100 - 2 - 19 = 79.
    return Grab(display).copy(display->width() - 2 - cell.width(), StripTop(display), cell.width(), cell.height());
}

QImage PaintedLabel(QWidget* display) {
    const QImage label = LabelPicture();
    return Grab(display).copy(2, StripTop(display), label.width(), label.height());
}

bool SamePixels(const QImage& a, const QImage& b) {
    // A null picture never matches, and neither do pictures of different sizes.
    if (a.isNull() || a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Handles events for up to 20 ms, then sleeps 10 ms; the condition is checked before every
        // pass, so one that already holds returns at once.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

}  // namespace rankvue_test
