#pragma once
// The settings each pane keeps in its own section ("Left Pane Settings" for
// the first pane, "Right Pane Settings" for the second).
#include <string>
#include <vector>

#include "core/SettingsTable.h"
#include "ui/CommandIds.h"

namespace quorvane {

// View styles carry their command ids, which is also what nViewStyle stores.
enum class ViewStyle : int {
    SmallIcons = command::SmallIcons,
    LargeIcons = command::LargeIcons,
    List = command::List,
    Details = command::Details,
};

// Whether a stored number names a view style.
constexpr bool IsViewStyle(int value) { return value >= command::SmallIcons && value <= command::Details; }

struct PaneSettings {
    // Every value at its default (from Table()).
    PaneSettings();

    std::string szDisplayFilter;
    std::string szInitialFolder;
    bool bStickySelection;
    int nSortBy;
    bool bSortAscending;
    int nViewStyle;
    std::string szColumnWidths;
    int nMaxListColumnWidth;

    static const SettingsTable<PaneSettings>& Table();
    void Load(SettingsStore& store, std::string_view section);
    // szInitialFolder only when the pane shows a file-system folder (its path is
    // passed), szColumnWidths only in Details view.
    void Save(SettingsStore& store, std::string_view section, const std::string* fileSystemFolderPath) const;

    ViewStyle Style() const { return static_cast<ViewStyle>(nViewStyle); }

    bool operator==(const PaneSettings&) const = default;
};

// The first pane also owns the free-space refresh interval, written back at once.
int LoadFreeSpaceUpdateInterval(SettingsStore& store);

// Column widths from "w1,w2,w3": the stored widths when there is one per column,
// each below 10 or above the screen width replaced by that column's default.
std::vector<int> ParseColumnWidths(const std::string& text, const std::vector<int>& defaults, int screenWidth);
std::string FormatColumnWidths(const std::vector<int>& widths);

}  // namespace quorvane
