/*
 * Builds one table that ties each stored key of a pane's section to a PaneSettings field, its
 * default and its range, and uses it to reset, load and save. Load trims the initial folder. Save
 * writes the folder only when a path is passed and the column widths only in Details view. Also
 * reads the free-space interval from the left pane's section, and converts column widths to and
 * from comma-separated text.
 */
#include "panes/PaneSettings.h"

#include "core/SettingEncodings.h"
#include "panes/SortKey.h"

namespace quorvane {
namespace {

// Widths under 50 become 0; 30 gives 0 and 80 stays 80.
int CapOrNone(int width) { return width < 50 ? 0 : width; }

std::string Trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    // Empty or all-whitespace text gives an empty string.
    if (first == std::string::npos) return "";
    std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

struct FreeSpaceSettings {
    int msFreeSpaceUpdateInterval;
};

}  // namespace

const SettingsTable<PaneSettings>& PaneSettings::Table() {
    using S = PaneSettings;
    // A function-local static, so the table is built once, on the first call.
    static const SettingsTable<PaneSettings> table{
        StringSetting<S>{"szDisplayFilter", &S::szDisplayFilter, ""},
        StringSetting<S>{"szInitialFolder", &S::szInitialFolder, ""},
        BoolSetting<S>{"bStickySelection", &S::bStickySelection, false},
        IntSetting<S>{"nSortBy", &S::nSortBy, static_cast<int>(kDefaultSortKey), command::SortUnsorted, command::SortFolder},
        BoolSetting<S>{"bSortAscending", &S::bSortAscending, true},
        IntSetting<S>{"nViewStyle", &S::nViewStyle, command::List, command::SmallIcons, command::Details},
        StringSetting<S>{"szColumnWidths", &S::szColumnWidths, ""},
        IntSetting<S>{.name = "nMaxListColumnWidth", .field = &S::nMaxListColumnWidth, .defaultValue = 0, .normalize = CapOrNone},
    };
    return table;
}

PaneSettings::PaneSettings() { Table().Reset(*this); }

void PaneSettings::Load(SettingsStore& store, std::string_view section) {
    Table().Load(store, section, *this);
    szInitialFolder = Trimmed(szInitialFolder);
}

void PaneSettings::Save(SettingsStore& store, std::string_view section, const std::string* fileSystemFolderPath) const {
    // These two keys are left out here because they are written below only under their own
    // conditions.
    Table().SaveExcept(store, section, *this, {"szInitialFolder", "szColumnWidths"});
    if (fileSystemFolderPath) store.WriteSettingString(section, "szInitialFolder", *fileSystemFolderPath);
    if (Style() == ViewStyle::Details) Table().SaveOnly(store, section, *this, "szColumnWidths");
}

int LoadFreeSpaceUpdateInterval(SettingsStore& store) {
    static const SettingsTable<FreeSpaceSettings> table{
        IntSetting<FreeSpaceSettings>{"msFreeSpaceUpdateInterval", &FreeSpaceSettings::msFreeSpaceUpdateInterval,
                                      20000, 1000, 10000000, true},
    };
    FreeSpaceSettings settings{};
    // The interval is always read from the left pane's section.
    table.Load(store, "Left Pane Settings", settings);
    return settings.msFreeSpaceUpdateInterval;
}

std::vector<int> ParseColumnWidths(const std::string& text, const std::vector<int>& defaults, int screenWidth) {
    std::vector<int> widths;
    std::size_t start = 0;
    // Empty text adds no widths, so the defaults come back unless there are none. Because start
    // may equal the size, a trailing comma adds a final 0: "10,20," gives three widths.
    while (start <= text.size() && !text.empty()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::size_t position = 0;
        // A piece that doesn't read as a number becomes 0, which falls below 10 and is replaced by
        // its default below.
        widths.push_back(ReadDecimalInt(text.substr(start, comma - start), position).value_or(0));
        start = comma + 1;
    }
    // A count mismatch discards everything: "100,200" against three defaults returns the defaults.
    if (widths.size() != defaults.size()) return defaults;
    for (std::size_t i = 0; i < widths.size(); ++i)
        if (widths[i] < 10 || widths[i] > screenWidth) widths[i] = defaults[i];
    return widths;
}

std::string FormatColumnWidths(const std::vector<int>& widths) {
    std::string text;
    // {100, 200} gives "100,200", with no trailing comma.
    for (std::size_t i = 0; i < widths.size(); ++i) text += (i ? "," : "") + std::to_string(widths[i]);
    return text;
}

}  // namespace quorvane
