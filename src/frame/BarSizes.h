#pragma once
// The sizes of a resizable bar as "SizeBar %X" stores them (the bar's
// identifier in upper-case hexadecimal): "%d,%d,%d,%d,%d,%d" = horizontally
// docked cx, cy, vertically docked cx, cy, floating cx, cy.
#include <array>
#include <string>

namespace quorvane {

struct BarSize {
    int cx = 0;
    int cy = 0;
    bool Known() const { return cx > 0 && cy > 0; }
    bool operator==(const BarSize&) const = default;
};

struct BarSizes {
    BarSize horizontal;  // docked at the top or bottom
    BarSize vertical;    // docked at the left or right
    BarSize floating;
    bool operator==(const BarSizes&) const = default;

    // In the stored order (as layouts keep them too).
    std::array<int, 6> Numbers() const;
    static BarSizes FromNumbers(const std::array<int, 6>& numbers);
};

// "SizeBar E809" for the identifier 59401.
std::string BarSizesValueName(int barId);
// Each pair is kept only when both its numbers are at least the minimum's;
// any other pair (missing, malformed, too small) stays unknown (0, 0).
BarSizes ParseBarSizes(const std::string& text, BarSize minimum);
std::string FormatBarSizes(const BarSizes& sizes);

}  // namespace quorvane
