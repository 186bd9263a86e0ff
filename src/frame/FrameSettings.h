#pragma once
// The values of "MainFrame Settings" that the frame itself owns.
#include "core/SettingsTable.h"

namespace quorvane {

inline constexpr const char* kMainFrameSection = "MainFrame Settings";

struct FrameSettings {
    // Every value at its default (from Table()).
    FrameSettings();

    int nToolbarsVersion;
    bool bUpDownPanes;
    int nLeftPaneWidth;
    bool bLeftPaneActive;
    int binTreeOptions;
    bool bDriveBar2Root;  // drive buttons open the root (else the drive's current folder)  // the folder tree's option bits, edited on the Usability page

    static const SettingsTable<FrameSettings>& Table();
    void Load(SettingsStore& store) { Table().Load(store, kMainFrameSection, *this); }
    void Save(SettingsStore& store) const { Table().Save(store, kMainFrameSection, *this); }

    bool operator==(const FrameSettings&) const = default;
};

}  // namespace quorvane
