/*
 * Converts a bar's horizontal, vertical and floating sizes to and from six comma-separated numbers
 * kept under a value name built from the bar's identifier. A pair that parses short or falls below
 * the caller's minimum stays unknown.
 */
#include "frame/BarSizes.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace quorvane {

std::array<int, 6> BarSizes::Numbers() const {
    return {horizontal.cx, horizontal.cy, vertical.cx, vertical.cy, floating.cx, floating.cy};
}

BarSizes BarSizes::FromNumbers(const std::array<int, 6>& numbers) {
    return {{numbers[0], numbers[1]}, {numbers[2], numbers[3]}, {numbers[4], numbers[5]}};
}

std::string BarSizesValueName(int barId) {
    char name[32];
    // The cast matches the unsigned argument %X expects, and %X writes the identifier in
    // upper-case hexadecimal.
    std::snprintf(name, sizeof name, "SizeBar %X", static_cast<unsigned>(barId));
    return name;
}

// The numbers read the way "%d,%d,..." scans: up to the first one that does not parse.
BarSizes ParseBarSizes(const std::string& text, BarSize minimum) {
    std::array<int, 6> numbers{};
    std::size_t count = 0;
    const char* at = text.c_str();
    while (count < numbers.size()) {
        char* end = nullptr;
        errno = 0;
        long value = std::strtol(at, &end, 10);
        // Parsing stops at text that is not a number or at a value outside int's range; errno is
        // reset first so an earlier ERANGE is not read here.
        if (end == at || errno == ERANGE || value < -2147483647L - 1 || value > 2147483647L) break;
        numbers[count++] = static_cast<int>(value);
        at = end;
        // Anything but a comma ends the list, so "10,20 30" yields only two numbers.
        if (*at != ',') break;
        ++at;
    }
    BarSizes sizes;
    BarSize* pairs[] = {&sizes.horizontal, &sizes.vertical, &sizes.floating};
    // A pair needs both of its numbers: with count 3 only horizontal is set, because pair 1 needs
    // index 3 < 3.
    for (std::size_t pair = 0; pair < 3 && 2 * pair + 1 < count; ++pair) {
        BarSize size{numbers[2 * pair], numbers[2 * pair + 1]};
        // With minimum (20, 20), "100,15,..." leaves horizontal at (0, 0) because 15 is below 20.
        if (size.cx >= minimum.cx && size.cy >= minimum.cy) *pairs[pair] = size;
    }
    return sizes;
}

std::string FormatBarSizes(const BarSizes& sizes) {
    std::array<int, 6> numbers = sizes.Numbers();
    std::string text;
    // A comma goes before each number but the first: (1,2),(3,4),(5,6) gives "1,2,3,4,5,6".
    for (int number : numbers) text += (text.empty() ? "" : ",") + std::to_string(number);
    return text;
}

}  // namespace quorvane
