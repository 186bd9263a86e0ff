#pragma once
// The rules of the "Program Options" sheet that need no window: reading the
// typed numbers, the external editor check, and what pressing Ok changes,
// worked out from the values before the sheet opened and those chosen.
#include <optional>
#include <string>

#include "core/GeneralSettings.h"
#include "panes/ListStyle.h"

namespace quorvane {

// binTreeOptions bits that the Usability page edits (the others are kept).
namespace treeoption {
constexpr int SingleClickOpens = 0x1;
constexpr int AutoExpandOnHover = 0x2;
constexpr int FocusViewAfterOpen = 0x8;
}  // namespace treeoption

inline constexpr int kHistoryItemsMin = 2;
inline constexpr int kHistoryItemsMax = 50;
inline constexpr int kColumnWidthMin = 0;
inline constexpr int kColumnWidthMax = 1000;
// Below this the column width is not limited at all.
inline constexpr int kSmallestColumnWidthCap = 50;

inline constexpr const char* kRestartMessage =
    "The changes for driveBar letter and/or pane tiling settings\n"
    "will take effect at the next time the program is started.\n"
    "(you may wish to quit/restart immediately)";
inline constexpr const char* kExternalEditorMissing = "You must supply a name for the external editor";

// A typed whole number within [minimum, maximum], or the message that says what is wanted.
struct BoundedNumber {
    std::optional<int> value;
    std::string message;  // empty when value is set
};
BoundedNumber ParseBoundedNumber(const std::string& text, int minimum, int maximum);

// The external editor is chosen but its name, without leading blanks, is empty.
bool ExternalEditorNameMissing(bool external, const std::string& name);

// The Usability page's values.
struct UsabilityChoices {
    ListStyleChoices list;
    int maxColumnWidth = 0;
    bool upDownPanes = false;
    bool treeSingleClick = false;
    bool treeAutoExpand = false;
    bool treeFocusView = false;
};
UsabilityChoices UsabilityChoicesOf(int listStyle, int maxColumnWidth, bool upDownPanes, int treeOptions);
int TreeOptionsWithChoices(int old, const UsabilityChoices& choices);
int ColumnWidthCap(int chosen);

// What the frame had when the sheet opened.
struct OptionsBefore {
    GeneralSettings general;
    bool upDownPanes = false;
    int treeOptions = 0;
    int listStyle = 0;
};

// What Ok does, in the order it is done.
struct OkEffects {
    bool rereadFolders = false;
    bool refreshDates = false;
    bool restartMessage = false;
    bool upDownPanes = false;  // the tiling to store for the next start
    bool flatToolbarsChanged = false;
    int treeOptions = 0;
    bool listStyleChanged = false;
    int listStyle = 0;
    int maxColumnWidth = 0;
};
OkEffects EffectsOfOk(const OptionsBefore& before, const GeneralSettings& after, const UsabilityChoices& choices);

}  // namespace quorvane
