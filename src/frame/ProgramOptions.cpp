/*
 * The window-free rules behind the Options sheet: parsing bounded numbers, the external editor
 * check, and turning the values before and after the sheet into the changes Ok applies, so they
 * can be tested without a dialog.
 */
#include "frame/ProgramOptions.h"

#include <cerrno>
#include <cstdlib>

namespace quorvane {

// The same words for a number that is no number and one out of range, as the
// dialogs of the platform say them.
BoundedNumber ParseBoundedNumber(const std::string& text, int minimum, int maximum) {
    std::string rangeMessage =
        "Please enter an integer between " + std::to_string(minimum) + " and " + std::to_string(maximum) + ".";
    // Only spaces and tabs are trimmed; text made only of those counts as empty and gets the plain
    // integer message.
    std::size_t start = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    if (start == std::string::npos) return {std::nullopt, "Please enter an integer."};
    std::string digits = text.substr(start, end - start + 1);
    errno = 0;
    char* rest = nullptr;
    long value = std::strtol(digits.c_str(), &rest, 10);
    // The whole trimmed text must be one base-10 number: " 12 " gives 12, while "12a" or "1 2" are
    // refused; a leading sign is accepted by strtol.
    if (rest == digits.c_str() || *rest != '\0') return {std::nullopt, "Please enter an integer."};
    // ERANGE catches values too large for long; with range 2 to 50, "99" gives "Please enter an
    // integer between 2 and 50."
    if (errno == ERANGE || value < minimum || value > maximum) return {std::nullopt, rangeMessage};
    return {static_cast<int>(value), {}};
}

bool ExternalEditorNameMissing(bool external, const std::string& name) {
    // Only spaces count as blank here, so a name made of tabs is not missing.
    return external && name.find_first_not_of(' ') == std::string::npos;
}

UsabilityChoices UsabilityChoicesOf(int listStyle, int maxColumnWidth, bool upDownPanes, int treeOptions) {
    UsabilityChoices choices;
    choices.list = ListStyleChoicesOf(listStyle);
    choices.maxColumnWidth = maxColumnWidth;
    choices.upDownPanes = upDownPanes;
    choices.treeSingleClick = (treeOptions & treeoption::SingleClickOpens) != 0;
    choices.treeAutoExpand = (treeOptions & treeoption::AutoExpandOnHover) != 0;
    choices.treeFocusView = (treeOptions & treeoption::FocusViewAfterOpen) != 0;
    return choices;
}

// Bits the page does not edit are kept: old 0x6 with only single-click chosen gives 0x7, then 0x5
// once auto-expand and focus are cleared.
int TreeOptionsWithChoices(int old, const UsabilityChoices& choices) {
    auto set = [](int bits, int bit, bool on) { return on ? (bits | bit) : (bits & ~bit); };
    int options = set(old, treeoption::SingleClickOpens, choices.treeSingleClick);
    options = set(options, treeoption::AutoExpandOnHover, choices.treeAutoExpand);
    return set(options, treeoption::FocusViewAfterOpen, choices.treeFocusView);
}

// Example: 49 gives 0, meaning no limit, while 50 and up are kept as typed.
int ColumnWidthCap(int chosen) { return chosen < kSmallestColumnWidthCap ? 0 : chosen; }

OkEffects EffectsOfOk(const OptionsBefore& before, const GeneralSettings& after, const UsabilityChoices& choices) {
    OkEffects effects;
    effects.rereadFolders = before.general.bShowHiddenFiles != after.bShowHiddenFiles;
    effects.refreshDates = before.general.eFileDateUzed != after.eFileDateUzed;
    effects.restartMessage =
        before.general.bDrivebarLetters != after.bDrivebarLetters || before.upDownPanes != choices.upDownPanes;
    effects.upDownPanes = choices.upDownPanes;
    effects.flatToolbarsChanged = before.general.bFlatToolbars != after.bFlatToolbars;
    effects.treeOptions = TreeOptionsWithChoices(before.treeOptions, choices);
    effects.listStyle = ListStyleWithChoices(before.listStyle, choices.list);
    effects.listStyleChanged = effects.listStyle != before.listStyle;
    effects.maxColumnWidth = ColumnWidthCap(choices.maxColumnWidth);
    return effects;
}

}  // namespace quorvane
