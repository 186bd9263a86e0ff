#pragma once
// Page arithmetic of the editor's printing: margins between twips and the
// hundredths of millimetres of the page-setup dialog, rounded as MulDiv
// rounds, and the rectangle a page's text is formatted into.
#include "editor/EditorSettings.h"

namespace quorvane {

// a * b / c rounded half away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);
int TwipsToHundredthsMm(int twips);
int HundredthsMmToTwips(int hundredthsMm);

struct TwipsRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const TwipsRect&) const = default;
};

// The physical page (device pixels at dpi, its printable area starting at
// the physical offsets) in twips relative to the printable origin, less the
// margins on every side.
TwipsRect PrintTargetTwips(int pageWidthPx, int pageHeightPx, int offsetXPx, int offsetYPx, int dpiX, int dpiY,
                           const PageMargins& margins);

}  // namespace quorvane
