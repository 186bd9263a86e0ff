#pragma once
// Text encodings shared by several owners of settings: a window rectangle
// ("szWindowRect") and a character format (height, effects, face).
#include <climits>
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
// "%d,%d,%d,%d"; anything else (empty, three numbers, junk) is the default rectangle.
WindowRect ParseWindowRect(const std::string& text);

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
