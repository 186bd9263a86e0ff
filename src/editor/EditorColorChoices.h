#pragma once
// The colours the "Editor color scheme" dialog offers after its "Auto" entry
// (-1, the system colour), and the rule for accepting a pair.
#include <array>
#include <cstdint>

namespace quorvane {

inline constexpr std::array<std::uint32_t, 16> kEditorColorChoices{
    0x000000, 0xFFFFFF, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
    0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00};

inline constexpr int kAutoColor = -1;

// The list index (0 = "Auto") that shows a stored colour; a colour not in
// the list shows as "Auto".
int ColorChoiceIndex(int storedColor);
// The stored value of a list index: -1 for "Auto" or no selection.
int ColorOfChoice(int index);
// Two equal colours are refused unless both are "Auto".
bool ColorPairAcceptable(int foreground, int background);

}  // namespace quorvane
