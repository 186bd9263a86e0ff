#pragma once
// The program-wide options ("General Settings"): loaded once at start with
// their bounds, edited in memory by the options pages, written at exit.
#include <string>

#include "core/SettingsTable.h"

namespace quorvane {

inline constexpr const char* kGeneralSettingsSection = "General Settings";

struct GeneralSettings {
    // Every value at its default (from Table()).
    GeneralSettings();

    bool bSaveSettings;
    bool bShowHiddenFiles;
    int nHistoryItems;
    int eFileDateUzed;
    bool bAskConfirmation;
    bool bSelectAddOnTop;
    bool bSelectIncFolders;
    bool bUzeExternalEditor;
    std::string szExternalEditorName;
    bool bDrivebarLetters;
    bool bAutoReSort;
    bool bFlatToolbars;
    bool bUsePlainIcons;
    bool bKeepTreeInSync;
    std::string szDirPrintFormat;
    bool bPlainBytesFormat;
    int nMaxExtractSize;
    int lvsExtendedStyle;

    // The one declaration of names, defaults and bounds, in load order.
    static const SettingsTable<GeneralSettings>& Table();

    void Load(SettingsStore& store);
    // Everything but bSaveSettings, which the save chain writes first.
    void SaveValues(SettingsStore& store) const;

    bool operator==(const GeneralSettings&) const = default;
};

}  // namespace quorvane
