/*
 * Turns window rectangles and character formats into stored values and back. Reading is forgiving:
 * an unreadable rectangle becomes the default WindowRect, and a format without a height becomes
 * the caller's fallback. WindowGeometryOf turns a rectangle into a position and size that stay
 * within int.
 */
#include "core/SettingEncodings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>

namespace quorvane {
namespace {

// Keeps at most max UTF-8 characters, never splitting one.
std::string TruncateCharacters(const std::string& text, std::size_t max) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only bytes that are not continuation bytes start a character, so the cut falls just
        // before the lead byte of character max plus one.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (characters == max) return text.substr(0, i);
            ++characters;
        }
    }
    return text;
}

}  // namespace

std::optional<int> ReadDecimalInt(std::string_view text, std::size_t& position) {
    std::size_t at = position;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    // from_chars takes a minus sign only.
    if (at + 1 < text.size() && text[at] == '+' && std::isdigit(static_cast<unsigned char>(text[at + 1]))) ++at;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    // On failure position stays where it was.
    if (error != std::errc()) return std::nullopt;
    position = static_cast<std::size_t>(end - text.data());
    return value;
}

// As sscanf with "%d,%d,%d,%d" returning 4: what follows the fourth number is not looked at.
WindowRect ParseWindowRect(const std::string& text) {
    int numbers[4];
    std::size_t position = 0;
    for (int i = 0; i < 4; ++i) {
        // The comma must follow the previous number at once, though white space may come after it:
        // "1, 2,3,4" parses and "1 ,2,3,4" does not.
        if (i > 0 && (position >= text.size() || text[position++] != ',')) return WindowRect{};
        std::optional<int> number = ReadDecimalInt(text, position);
        if (!number) return WindowRect{};
        numbers[i] = *number;
    }
    return WindowRect{numbers[0], numbers[1], numbers[2], numbers[3]};
}

std::optional<WindowGeometry> WindowGeometryOf(int left, int top, int right, int bottom, int minimumWidth,
                                               int minimumHeight) {
    if (right <= left || bottom <= top) return std::nullopt;
    // The differences are taken in 64 bits, because right - left of two ints can pass INT_MAX, for
    // example from -2000000000 to 2000000000.
    const std::int64_t width = std::max<std::int64_t>(std::int64_t(right) - left, minimumWidth);
    const std::int64_t height = std::max<std::int64_t>(std::int64_t(bottom) - top, minimumHeight);
    // For example, left INT_MAX - 10 with a width of 100 (the minimum) ends past INT_MAX, so the
    // result is nullopt.
    if (width > INT_MAX || height > INT_MAX || left + width > INT_MAX || top + height > INT_MAX) return std::nullopt;
    return WindowGeometry{left, top, int(width), int(height)};
}

WindowRect ReadWindowRect(SettingsStore& store, std::string_view section) {
    return ParseWindowRect(store.ReadSettingString(section, "szWindowRect", ""));
}

void WriteWindowRect(SettingsStore& store, std::string_view section, const WindowRect& rect) {
    // Four ints of at most 11 characters each, plus three commas and the terminator, need 48
    // bytes.
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", rect.left, rect.top, rect.right, rect.bottom);
    store.WriteSettingString(section, "szWindowRect", text);
}

CharFormat ReadCharFormatSetting(SettingsStore& store, std::string_view section, const CharFormat& fixedFontFallback) {
    CharFormat format;
    format.height = store.ReadSettingInt(section, "nHeight", 0);
    // Nothing else is read in that case, so a stored face without a height is ignored.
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
    // A zero height leaves whatever was stored before unchanged, matching a read that takes height
    // 0 as not stored.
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
