#include "core/GeneralSettings.h"

namespace quorvane {

const SettingsTable<GeneralSettings>& GeneralSettings::Table() {
    using S = GeneralSettings;
    static const SettingsTable<GeneralSettings> table{
        IntSetting<S>{"bSaveSettings", &S::bSaveSettings, 1},
        IntSetting<S>{"bShowHiddenFiles", &S::bShowHiddenFiles, 1},
        IntSetting<S>{"nHistoryItems", &S::nHistoryItems, 15, 2, 50},
        IntSetting<S>{"eFileDateUzed", &S::eFileDateUzed, 0, 0, 2},
        IntSetting<S>{"bUzeExternalEditor", &S::bUzeExternalEditor, 0},
        StringSetting<S>{"szExternalEditorName", &S::szExternalEditorName, ""},
        IntSetting<S>{"bDrivebarLetters", &S::bDrivebarLetters, 0},
        IntSetting<S>{"bAutoReSort", &S::bAutoReSort, 0},
        IntSetting<S>{"bFlatToolbars", &S::bFlatToolbars, 0},
        IntSetting<S>{"bUsePlainIcons", &S::bUsePlainIcons, 0},
        IntSetting<S>{"bKeepTreeInSync", &S::bKeepTreeInSync, 1},
        StringSetting<S>{"szDirPrintFormat", &S::szDirPrintFormat, "%-25s %10s %s\r\n"},
        IntSetting<S>{"bPlainBytesFormat", &S::bPlainBytesFormat, 1},
        IntSetting<S>{"nMaxExtractSize", &S::nMaxExtractSize, 0x40000},
        IntSetting<S>{"bAskConfirmation", &S::bAskConfirmation, 1},
        IntSetting<S>{"bSelectAddOnTop", &S::bSelectAddOnTop, 1},
        IntSetting<S>{"bSelectIncFolders", &S::bSelectIncFolders, 0},
        IntSetting<S>{"lvsExtendedStyle", &S::lvsExtendedStyle, 16385},
    };
    return table;
}

void GeneralSettings::Load(SettingsStore& store) {
    Table().Load(store, kGeneralSettingsSection, *this);
    if (szExternalEditorName.empty()) bUzeExternalEditor = 0;
}

void GeneralSettings::SaveValues(SettingsStore& store) const {
    Table().SaveExcept(store, kGeneralSettingsSection, *this, {"bSaveSettings"});
}

}  // namespace quorvane
