#pragma once
// The width of the address bar's folder combo box. Docked on a horizontal row
// it takes what the row leaves: the row's width less the other bars on the
// row (each counted 2 pixels narrower, as neighbouring bars overlap by their
// borders) and less the bar's own buttons and borders, at least 50 pixels.
// Floating or docked vertically it has the stored nFolderComboWidth.
#include <vector>

namespace quorvane {

inline constexpr int kLeastFolderComboWidth = 50;

int DockedFolderComboWidth(int rowWidth, const std::vector<int>& otherBarWidths, int ownButtonsAndBorders);

}  // namespace quorvane
