/*
 * Describes each value of the editor settings section in one static table: its stored name, its
 * field and its default. The table resets, loads and saves the whole record. The character format
 * and the page margins are read and written separately, each under its own section name.
 */
#include "editor/EditorSettings.h"

namespace quorvane {

const SettingsTable<EditorSettings>& EditorSettings::Table() {
    using S = EditorSettings;
    // The table is built once, on the first call, and every EditorSettings record shares it.
    static const SettingsTable<EditorSettings> table{
        BoolSetting<S>{"bSearchBackwards", &S::bSearchBackwards, false},
        BoolSetting<S>{"bCyclicSearch", &S::bCyclicSearch, true},
        BoolSetting<S>{"bSelectionBar", &S::bSelectionBar, false},
        BoolSetting<S>{"bHorizScroll", &S::bHorizScroll, false},
        BoolSetting<S>{"bWordWrap", &S::bWordWrap, true},
        BoolSetting<S>{"bAutoFill", &S::bAutoFill, false},
        IntSetting<S>{.name = "bTabWidth", .field = &S::bTabWidth, .defaultValue = kDefaultTabWidth, .normalize = ValidTabWidth},
        IntSetting<S>{"nForeColor", &S::nForeColor, kSystemColor},
        IntSetting<S>{"nBackColor", &S::nBackColor, kSystemColor},
        BoolSetting<S>{"bOverrideROColors", &S::bOverrideROColors, false},
    };
    return table;
}

// Each field listed in the table starts at its default. The character format and the margins keep
// their own defaults.
EditorSettings::EditorSettings() { Table().Reset(*this); }

int EditorSettings::ValidTabWidth(int stored) {
    // A stored 35 gives 35 & 31 = 3. A stored 32 gives 0, which becomes kDefaultTabWidth.
    int width = stored & 31;
    return width == 0 ? kDefaultTabWidth : width;
}

void EditorSettings::Load(SettingsStore& store, const CharFormat& fixedFontFallback) {
    Table().Load(store, kEditorSettingsSection, *this);
    charFormat = ReadCharFormatSetting(store, kEditorCharFormatSection, fixedFontFallback);
    WindowRect stored = ReadWindowRect(store, kPageMarginsSection);
    // When no margins were stored, all four fall back to the PageMargins defaults and replace
    // whatever margins this record held before.
    if (stored.WasStored())
        margins = PageMargins{stored.left, stored.top, stored.right, stored.bottom};
    else
        margins = PageMargins{};
}

void EditorSettings::Save(SettingsStore& store) const {
    Table().Save(store, kEditorSettingsSection, *this);
    WriteCharFormatSetting(store, kEditorCharFormatSection, charFormat);
    WriteWindowRect(store, kPageMarginsSection, WindowRect{margins.left, margins.top, margins.right, margins.bottom});
}

}  // namespace quorvane
