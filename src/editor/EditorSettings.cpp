#include "editor/EditorSettings.h"

namespace quorvane {

namespace {

bool ReadFlag(SettingsStore& store, std::string_view name, bool defaultValue) {
    return store.ReadSettingInt(kEditorSettingsSection, name, defaultValue ? 1 : 0) != 0;
}

void WriteFlag(SettingsStore& store, std::string_view name, bool value) {
    store.WriteSettingInt(kEditorSettingsSection, name, value ? 1 : 0);
}

}  // namespace

int EditorSettings::ValidTabWidth(int stored) {
    int width = stored & 31;
    return width == 0 ? 3 : width;
}

void EditorSettings::Load(SettingsStore& store, const CharFormat& fixedFontFallback) {
    bSearchBackwards = ReadFlag(store, "bSearchBackwards", false);
    bCyclicSearch = ReadFlag(store, "bCyclicSearch", true);
    bSelectionBar = ReadFlag(store, "bSelectionBar", false);
    bHorizScroll = ReadFlag(store, "bHorizScroll", false);
    bWordWrap = ReadFlag(store, "bWordWrap", true);
    bAutoFill = ReadFlag(store, "bAutoFill", false);
    bTabWidth = ValidTabWidth(store.ReadSettingInt(kEditorSettingsSection, "bTabWidth", 3));
    nForeColor = store.ReadSettingInt(kEditorSettingsSection, "nForeColor", kSystemColor);
    nBackColor = store.ReadSettingInt(kEditorSettingsSection, "nBackColor", kSystemColor);
    bOverrideROColors = ReadFlag(store, "bOverrideROColors", false);
    charFormat = ReadCharFormatSetting(store, kEditorCharFormatSection, fixedFontFallback);
    WindowRect stored = ReadWindowRect(store, kPageMarginsSection);
    if (stored.WasStored())
        margins = PageMargins{stored.left, stored.top, stored.right, stored.bottom};
    else
        margins = PageMargins{};
}

void EditorSettings::Save(SettingsStore& store) const {
    WriteFlag(store, "bSearchBackwards", bSearchBackwards);
    WriteFlag(store, "bCyclicSearch", bCyclicSearch);
    WriteFlag(store, "bSelectionBar", bSelectionBar);
    WriteFlag(store, "bHorizScroll", bHorizScroll);
    WriteFlag(store, "bWordWrap", bWordWrap);
    WriteFlag(store, "bAutoFill", bAutoFill);
    store.WriteSettingInt(kEditorSettingsSection, "bTabWidth", bTabWidth);
    store.WriteSettingInt(kEditorSettingsSection, "nForeColor", nForeColor);
    store.WriteSettingInt(kEditorSettingsSection, "nBackColor", nBackColor);
    WriteFlag(store, "bOverrideROColors", bOverrideROColors);
    WriteCharFormatSetting(store, kEditorCharFormatSection, charFormat);
    WriteWindowRect(store, kPageMarginsSection, WindowRect{margins.left, margins.top, margins.right, margins.bottom});
}

}  // namespace quorvane
