#include "frame/FrameSettings.h"

namespace quorvane {

const SettingsTable<FrameSettings>& FrameSettings::Table() {
    using S = FrameSettings;
    static const SettingsTable<FrameSettings> table{
        IntSetting<S>{"nToolbarsVersion", &S::nToolbarsVersion, 0},
        BoolSetting<S>{"bUpDownPanes", &S::bUpDownPanes, false},
        IntSetting<S>{"nLeftPaneWidth", &S::nLeftPaneWidth, 250, 0},
        BoolSetting<S>{"bLeftPaneActive", &S::bLeftPaneActive, true},
        IntSetting<S>{"binTreeOptions", &S::binTreeOptions, 3},
        BoolSetting<S>{"bDriveBar2Root", &S::bDriveBar2Root, true},
    };
    return table;
}

FrameSettings::FrameSettings() { Table().Reset(*this); }

}  // namespace quorvane
