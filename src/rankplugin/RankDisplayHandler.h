#pragma once
// What the display window's procedure hands to the band object that is
// attached to it as "WNDCLASS_PTR".
class QPainter;
class QRect;

namespace rankvue {

class RankDisplayHandler {
public:
    virtual void PaintDisplay(QPainter& painter, const QRect& clientRect) = 0;
    virtual void PollBrowserAddress() = 0;
    virtual void DisplayDestroyed() = 0;

protected:
    ~RankDisplayHandler() = default;
};

}  // namespace rankvue
