/*
 * Reads, writes and labels the six bookmark slots, each stored under its index as the key.
 */
#include "panes/Bookmarks.h"

namespace quorvane {

void Bookmarks::Load(SettingsStore& store) {
    // A missing key reads as "", so its slot loads as unset.
    for (int index = 0; index < kCount; ++index) Set(index, store.ReadSettingString(kSection, std::to_string(index), ""));
}

void Bookmarks::Save(SettingsStore& store) const {
    for (int index = 0; index < kCount; ++index) store.WriteSettingString(kSection, std::to_string(index), At(index));
}

std::string Bookmarks::MenuText(int index) const {
    std::string digit = std::to_string(index);
    if (!IsSet(index)) return "(press Ctrl+Shift+" + digit + " to set)";
    std::string path;  // a "&" of the path shows as itself, not as a mnemonic
    for (char c : At(index)) path += c == '&' ? std::string("&&") : std::string(1, c);
    // For example, slot 2 holding /a&b gives &2: "/a&&b" followed by a tab and Ctrl+2, the part
    // after the tab being the shortcut column.
    return "&" + digit + ": \"" + path + "\"\tCtrl+" + digit;
}

}  // namespace quorvane
