/*
 * Gives a docked combo box the width its row leaves, with a floor of kLeastFolderComboWidth.
 */
#include "frame/FolderComboWidth.h"

#include <algorithm>

namespace quorvane {

int DockedFolderComboWidth(int rowWidth, const std::vector<int>& otherBarWidths, int ownButtonsAndBorders) {
    int width = rowWidth - ownButtonsAndBorders;
    // Example: a row of 800, other bars of 200 and 150, and own 60 give 800-60-198-148 = 394.
    for (int other : otherBarWidths) width -= other - 2;
    return std::max(width, kLeastFolderComboWidth);
}

}  // namespace quorvane
