#pragma once
// The program-wide options ("General Settings"): loaded once at start with
// their bounds, edited in memory by the options pages, written at exit.
#include <string>

#include "core/SettingsTable.h"

namespace quorvane {

inline constexpr const char* kGeneralSettingsSection = "General Settings";

struct GeneralSettings {
    bool bSaveSettings = true;
    bool bShowHiddenFiles = true;
    int nHistoryItems = 15;
    int eFileDateUzed = 0;
    bool bAskConfirmation = true;
    bool bSelectAddOnTop = true;
    bool bSelectIncFolders = false;
    bool bUzeExternalEditor = false;
    std::string szExternalEditorName;
    bool bDrivebarLetters = false;
    bool bAutoReSort = false;
    bool bFlatToolbars = false;
    bool bUsePlainIcons = false;
    bool bKeepTreeInSync = true;
    std::string szDirPrintFormat = "%-25s %10s %s\r\n";
    bool bPlainBytesFormat = true;
    int nMaxExtractSize = 0x40000;
    int lvsExtendedStyle = 16385;

    // The one declaration of names, defaults and bounds, in load order.
    static const SettingsTable<GeneralSettings>& Table();

    void Load(SettingsStore& store);
    // Everything but bSaveSettings, which the save chain writes first.
    void SaveValues(SettingsStore& store) const;
};

}  // namespace quorvane
