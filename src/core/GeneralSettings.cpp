/*
 * Declares the General Settings once, as a table of names, members and defaults; construction,
 * loading and saving all run through that one table.
 */
#include "core/GeneralSettings.h"

namespace quorvane {

const SettingsTable<GeneralSettings>& GeneralSettings::Table() {
    using S = GeneralSettings;
    // A function-local static is built on first use, so every call of Table() gets the same table.
    // nHistoryItems defaults to 15 and eFileDateUzed to 0, each with the bounds listed after its
    // default.
    static const SettingsTable<GeneralSettings> table{
        BoolSetting<S>{"bSaveSettings", &S::bSaveSettings, true},
        BoolSetting<S>{"bShowHiddenFiles", &S::bShowHiddenFiles, true},
        IntSetting<S>{"nHistoryItems", &S::nHistoryItems, 15, 2, 50},
        IntSetting<S>{"eFileDateUzed", &S::eFileDateUzed, 0, 0, 2},
        BoolSetting<S>{"bUzeExternalEditor", &S::bUzeExternalEditor, false},
        StringSetting<S>{"szExternalEditorName", &S::szExternalEditorName, ""},
        BoolSetting<S>{"bDrivebarLetters", &S::bDrivebarLetters, false},
        BoolSetting<S>{"bAutoReSort", &S::bAutoReSort, false},
        BoolSetting<S>{"bFlatToolbars", &S::bFlatToolbars, false},
        BoolSetting<S>{"bUsePlainIcons", &S::bUsePlainIcons, false},
        BoolSetting<S>{"bKeepTreeInSync", &S::bKeepTreeInSync, true},
        StringSetting<S>{"szDirPrintFormat", &S::szDirPrintFormat, "%-25s %10s %s\r\n"},
        BoolSetting<S>{"bPlainBytesFormat", &S::bPlainBytesFormat, true},
        IntSetting<S>{"nMaxExtractSize", &S::nMaxExtractSize, 0x40000},
        BoolSetting<S>{"bAskConfirmation", &S::bAskConfirmation, true},
        BoolSetting<S>{"bSelectAddOnTop", &S::bSelectAddOnTop, true},
        BoolSetting<S>{"bSelectIncFolders", &S::bSelectIncFolders, false},
        IntSetting<S>{"lvsExtendedStyle", &S::lvsExtendedStyle, 16385},
    };
    return table;
}

GeneralSettings::GeneralSettings() { Table().Reset(*this); }

void GeneralSettings::Load(SettingsStore& store) {
    Table().Load(store, kGeneralSettingsSection, *this);
    // An external editor without a name cannot be used, so the flag is turned off whatever was
    // stored.
    if (szExternalEditorName.empty()) bUzeExternalEditor = false;
}

void GeneralSettings::SaveValues(SettingsStore& store) const {
    // bSaveSettings is left out because SaveChain::SaveAllSettings writes it on its own before
    // this runs.
    Table().SaveExcept(store, kGeneralSettingsSection, *this, {"bSaveSettings"});
}

}  // namespace quorvane
