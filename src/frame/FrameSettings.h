#pragma once
// The values of "MainFrame Settings" that the frame itself owns.
#include "core/SettingsTable.h"

namespace quorvane {

inline constexpr const char* kMainFrameSection = "MainFrame Settings";

struct FrameSettings {
    int nToolbarsVersion = 0;
    bool bUpDownPanes = false;
    int nLeftPaneWidth = 250;
    bool bLeftPaneActive = true;

    static const SettingsTable<FrameSettings>& Table();
    void Load(SettingsStore& store) { Table().Load(store, kMainFrameSection, *this); }
    void Save(SettingsStore& store) const { Table().Save(store, kMainFrameSection, *this); }
};

}  // namespace quorvane
