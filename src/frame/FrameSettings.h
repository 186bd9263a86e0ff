#pragma once
// The values of "MainFrame Settings" that the frame itself owns.
#include "core/SettingsTable.h"

namespace quorvane {

inline constexpr const char* kMainFrameSection = "MainFrame Settings";

// The tree delay as stored: above 10000 ms it is the default 1500, below 100 it is 100.
int BoundedTreeAutoDelay(int milliseconds);

struct FrameSettings {
    // Every value at its default (from Table()).
    FrameSettings();

    int nToolbarsVersion;
    bool bUpDownPanes;
    int nLeftPaneWidth;
    bool bLeftPaneActive;
    int binTreeOptions;
    bool bDriveBar2Root;  // drive buttons open the root (else the drive's current folder)  // the folder tree's option bits, edited on the Usability page

    int msTreeAutoCDDelay;  // the tree's hands-free opening and drag-hover expansion delay

    static const SettingsTable<FrameSettings>& Table();
    void Load(SettingsStore& store) { Table().Load(store, kMainFrameSection, *this); }
    void Save(SettingsStore& store) const { Table().Save(store, kMainFrameSection, *this); }

    bool operator==(const FrameSettings&) const = default;
};

}  // namespace quorvane
