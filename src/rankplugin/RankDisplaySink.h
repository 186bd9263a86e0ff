#pragma once
// The display window as the query worker sees it: after writing a new
// answer into the display text, the worker asks for a repaint. Called on the
// worker thread; the implementation must only post the repaint.

namespace rankvue {

class RankDisplaySink {
public:
    virtual void InvalidateDisplay() = 0;

protected:
    ~RankDisplaySink() = default;
};

}  // namespace rankvue
