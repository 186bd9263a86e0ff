#pragma once
// Text encodings shared by several owners of settings: a window rectangle
// ("szWindowRect") and a character format (height, effects, face).
#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "core/SettingsStore.h"

namespace quorvane {

struct WindowRect {
    static constexpr int kUseDefault = INT_MIN;  // the system picks the position
    int left = kUseDefault;
    int top = kUseDefault;
    int right = 0;
    int bottom = 0;

    // Callers tell a stored rectangle by its bottom edge.
    bool WasStored() const { return bottom != 0; }
    bool operator==(const WindowRect&) const = default;
};

WindowRect ReadWindowRect(SettingsStore& store, std::string_view section);
void WriteWindowRect(SettingsStore& store, std::string_view section, const WindowRect& rect);
// "%d,%d,%d,%d"; anything else (empty, three numbers, junk, a number beyond
// int) is the default rectangle.
WindowRect ParseWindowRect(const std::string& text);

// Reads a decimal number from position on as "%d" does (leading white space,
// an optional sign) and moves position past it. nullopt when no number stands
// there or it does not fit an int: such a stored value is unreadable.
std::optional<int> ReadDecimalInt(std::string_view text, std::size_t& position);

// Where a rectangle puts a window: its top-left corner and its size.
struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowGeometry&) const = default;
};

// nullopt for an empty or inverted rectangle. A size below the minimum grows
// to it. nullopt too when the size or the far edges would pass the range of
// int, so that no caller's arithmetic on the result can overflow.
std::optional<WindowGeometry> WindowGeometryOf(int left, int top, int right, int bottom, int minimumWidth = 1,
                                               int minimumHeight = 1);

struct CharFormat {
    int height = 0;  // twips; 0 = not stored
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int charSet = 1;
    int pitchAndFamily = 0;
    std::string faceName = "System";
    bool operator==(const CharFormat&) const = default;
};

inline constexpr std::size_t kMaxFaceNameCharacters = 31;

// With no stored height the fixed-pitch fallback (the system's fixed font at
// 10 points) is returned and nothing else is read.
CharFormat ReadCharFormatSetting(SettingsStore& store, std::string_view section, const CharFormat& fixedFontFallback);
// Writes nothing when the height is 0.
void WriteCharFormatSetting(SettingsStore& store, std::string_view section, const CharFormat& format);

}  // namespace quorvane
