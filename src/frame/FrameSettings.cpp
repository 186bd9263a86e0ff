#include "frame/FrameSettings.h"

namespace quorvane {

const SettingsTable<FrameSettings>& FrameSettings::Table() {
    using S = FrameSettings;
    static const SettingsTable<FrameSettings> table{
        IntSetting<S>{"nToolbarsVersion", &S::nToolbarsVersion, 0},
        IntSetting<S>{"bUpDownPanes", &S::bUpDownPanes, 0},
        IntSetting<S>{"nLeftPaneWidth", &S::nLeftPaneWidth, 250, 0},
        IntSetting<S>{"bLeftPaneActive", &S::bLeftPaneActive, 1},
    };
    return table;
}

}  // namespace quorvane
