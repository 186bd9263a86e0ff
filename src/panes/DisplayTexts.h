#pragma once
// Texts a pane shows: sizes, dates, the size and date columns, the selection
// summary and the free-space text of the status bar.
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "panes/PaneItem.h"

namespace quorvane {

// "1,234,567": a comma before every group of three digits.
std::string FormatGroupedDigits(std::uint64_t size);
// "%lu.%03lu %cB" with trailing zeros of the fraction (and a bare point) removed.
std::string FormatUnitSize(std::uint64_t size);
// Grouped digits with plainBytes, else the unit form.
std::string FormatSize(std::uint64_t size, bool plainBytes);

std::string SizeColumnText(const PaneItem& item, FolderKind folderKind, bool plainBytes);
// Local date and time, "<n/a>" for time 0.
std::string DateColumnText(FileTime time);
// The same form of a local date and time, for other texts that show one.
std::string DateTimeText(std::time_t seconds);
std::string DateKindCaption(DateKind kind);

// The platform's default date-and-time text for the user's locale; the view
// may install its toolkit's formatter (null puts the default back).
using DateTimeFormatter = std::function<std::string(std::time_t)>;
void SetDateTimeFormatter(DateTimeFormatter formatter);

struct SelectionSummary {
    std::vector<const PaneItem*> selected;
    const PaneItem* focused = nullptr;
    bool stickySelection = false;
    int entryCount = 0;
    std::uint64_t shownTotal = 0;
    FolderKind folderKind = FolderKind::FileSystemFolder;
    DateKind dateKind = DateKind::Modified;
    bool plainBytes = true;
};

std::string SelectionStatusText(const SelectionSummary& summary);
// "%s free" in unit form, "???" when unknown; empty for other than file-system folders.
std::string FreeSpaceText(FolderKind folderKind, std::optional<std::uint64_t> freeBytes);

}  // namespace quorvane
