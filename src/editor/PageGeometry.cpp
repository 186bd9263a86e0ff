/*
 * Integer page arithmetic for printing. MulDiv scales through a 64-bit product and rounds half
 * away from zero; the unit conversions use 1440 twips and 2540 hundredths of a millimetre per
 * inch; PrintTargetTwips turns device pixels into twips the same way.
 */
#include "editor/PageGeometry.h"

#include <cstdint>

namespace quorvane {

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    std::int64_t product = static_cast<std::int64_t>(a) * b;
    bool negative = (product < 0) != (c < 0);
    std::int64_t magnitude = product < 0 ? -product : product;
    std::int64_t divisor = c < 0 ? -static_cast<std::int64_t>(c) : c;
    // Half the divisor is added to the magnitude before dividing, and the sign is applied
    // afterwards, so rounding is symmetric: MulDiv(1, 2540, 1440) is (2540 + 720) / 1440 = 2.
    std::int64_t quotient = (magnitude + divisor / 2) / divisor;
    return static_cast<int>(negative ? -quotient : quotient);
}

int TwipsToHundredthsMm(int twips) { return MulDiv(twips, 2540, 1440); }

int HundredthsMmToTwips(int hundredthsMm) { return MulDiv(hundredthsMm, 1440, 2540); }

TwipsRect PrintTargetTwips(int pageWidthPx, int pageHeightPx, int offsetXPx, int offsetYPx, int dpiX, int dpiY,
                           const PageMargins& margins) {
    int offsetX = MulDiv(offsetXPx, 1440, dpiX);
    int offsetY = MulDiv(offsetYPx, 1440, dpiY);
    // Every edge is shifted by the printable offset, so twips count from the printable origin: at
    // 600 dpi, an offset of 100 px is 240 twips.
    TwipsRect page{-offsetX, -offsetY, MulDiv(pageWidthPx, 1440, dpiX) - offsetX,
                   MulDiv(pageHeightPx, 1440, dpiY) - offsetY};
    return TwipsRect{page.left + margins.left, page.top + margins.top, page.right - margins.right,
                     page.bottom - margins.bottom};
}

}  // namespace quorvane
