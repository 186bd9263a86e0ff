/*
 * Keeps the main frame's own settings as one table of named entries with defaults, used by the
 * constructor and by Load and Save alike, and bounds the stored tree delay.
 */
#include "frame/FrameSettings.h"

namespace quorvane {
namespace {

constexpr int kTreeAutoDelayDefault = 1500;

// Raises anything under 100 ms to 100: 40 becomes 100, while 1500 stays 1500.
int AtLeastTreeDelayMinimum(int milliseconds) { return milliseconds < 100 ? 100 : milliseconds; }

}  // namespace

// A value above the limit falls back to the default rather than being capped: 20000 gives 1500,
// 10000 stays 10000 and 50 gives 100.
int BoundedTreeAutoDelay(int milliseconds) {
    return milliseconds > 10000 ? kTreeAutoDelayDefault : AtLeastTreeDelayMinimum(milliseconds);
}

const SettingsTable<FrameSettings>& FrameSettings::Table() {
    using S = FrameSettings;
    static const SettingsTable<FrameSettings> table{
        IntSetting<S>{"nToolbarsVersion", &S::nToolbarsVersion, 0},
        BoolSetting<S>{"bUpDownPanes", &S::bUpDownPanes, false},
        IntSetting<S>{"nLeftPaneWidth", &S::nLeftPaneWidth, 250, 0},
        BoolSetting<S>{"bLeftPaneActive", &S::bLeftPaneActive, true},
        IntSetting<S>{"binTreeOptions", &S::binTreeOptions, 3},
        BoolSetting<S>{"bDriveBar2Root", &S::bDriveBar2Root, true},
        IntSetting<S>{"msTreeAutoCDDelay", &S::msTreeAutoCDDelay, kTreeAutoDelayDefault, std::nullopt, 10000, false,
                      AtLeastTreeDelayMinimum},
    };
    return table;
}

// Every field is filled from the table's defaults, so none is left unset before Load runs.
FrameSettings::FrameSettings() { Table().Reset(*this); }

}  // namespace quorvane
