#pragma once
// The program-wide options ("General Settings"): loaded once at start with
// their bounds, edited in memory by the options pages, written at exit.
#include <string>

#include "core/SettingsTable.h"

namespace quorvane {

inline constexpr const char* kGeneralSettingsSection = "General Settings";

struct GeneralSettings {
    int bSaveSettings = 1;
    int bShowHiddenFiles = 1;
    int nHistoryItems = 15;
    int eFileDateUzed = 0;
    int bAskConfirmation = 1;
    int bSelectAddOnTop = 1;
    int bSelectIncFolders = 0;
    int bUzeExternalEditor = 0;
    std::string szExternalEditorName;
    int bDrivebarLetters = 0;
    int bAutoReSort = 0;
    int bFlatToolbars = 0;
    int bUsePlainIcons = 0;
    int bKeepTreeInSync = 1;
    std::string szDirPrintFormat = "%-25s %10s %s\r\n";
    int bPlainBytesFormat = 1;
    int nMaxExtractSize = 0x40000;
    int lvsExtendedStyle = 16385;

    // The one declaration of names, defaults and bounds, in load order.
    static const SettingsTable<GeneralSettings>& Table();

    void Load(SettingsStore& store);
    // Everything but bSaveSettings, which the save chain writes first.
    void SaveValues(SettingsStore& store) const;
};

}  // namespace quorvane
