#include "core/SettingEncodings.h"

#include <cstdio>

namespace quorvane {
namespace {

// Keeps at most max UTF-8 characters, never splitting one.
std::string TruncateCharacters(const std::string& text, std::size_t max) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (characters == max) return text.substr(0, i);
            ++characters;
        }
    }
    return text;
}

}  // namespace

WindowRect ParseWindowRect(const std::string& text) {
    WindowRect rect;
    int left, top, right, bottom;
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &left, &top, &right, &bottom) != 4) return WindowRect{};
    rect.left = left;
    rect.top = top;
    rect.right = right;
    rect.bottom = bottom;
    return rect;
}

WindowRect ReadWindowRect(SettingsStore& store, std::string_view section) {
    return ParseWindowRect(store.ReadSettingString(section, "szWindowRect", ""));
}

void WriteWindowRect(SettingsStore& store, std::string_view section, const WindowRect& rect) {
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", rect.left, rect.top, rect.right, rect.bottom);
    store.WriteSettingString(section, "szWindowRect", text);
}

CharFormat ReadCharFormatSetting(SettingsStore& store, std::string_view section, const CharFormat& fixedFontFallback) {
    CharFormat format;
    format.height = store.ReadSettingInt(section, "nHeight", 0);
    if (format.height == 0) return fixedFontFallback;
    format.bold = store.ReadSettingInt(section, "bBold", 0) != 0;
    format.italic = store.ReadSettingInt(section, "bItalic", 0) != 0;
    format.underline = store.ReadSettingInt(section, "bUnderline", 0) != 0;
    format.charSet = store.ReadSettingInt(section, "nCharSet", 1);
    format.pitchAndFamily = store.ReadSettingInt(section, "nPitchAndFamily", 0);
    format.faceName = TruncateCharacters(store.ReadSettingString(section, "szFaceName", "System"), kMaxFaceNameCharacters);
    return format;
}

void WriteCharFormatSetting(SettingsStore& store, std::string_view section, const CharFormat& format) {
    if (format.height == 0) return;
    store.WriteSettingInt(section, "nHeight", format.height);
    store.WriteSettingInt(section, "bBold", format.bold ? 1 : 0);
    store.WriteSettingInt(section, "bItalic", format.italic ? 1 : 0);
    store.WriteSettingInt(section, "bUnderline", format.underline ? 1 : 0);
    store.WriteSettingInt(section, "nCharSet", format.charSet);
    store.WriteSettingInt(section, "nPitchAndFamily", format.pitchAndFamily);
    store.WriteSettingString(section, "szFaceName", TruncateCharacters(format.faceName, kMaxFaceNameCharacters));
}

}  // namespace quorvane
