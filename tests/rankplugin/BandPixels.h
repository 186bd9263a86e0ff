#pragma once
// Pictures for the band tests: the strip's cells as the artwork files hold
// them, and the cell a display window has painted at its right end.
#include <QImage>
#include <chrono>
#include <functional>

class QWidget;

namespace rankvue_test {

QImage LabelPicture();
QImage StripPicture();
QImage StripCell(int cell);
// The rank cell of the display: the right end of the window less 2 pixels,
// one cell wide, the label's height, centred vertically.
QImage PaintedRankCell(QWidget* display);
QImage PaintedLabel(QWidget* display);
bool SamePixels(const QImage& a, const QImage& b);

// Runs the event loop until the condition holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

}  // namespace rankvue_test
