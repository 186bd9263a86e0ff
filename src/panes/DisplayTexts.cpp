/*
 * Turns pane items and folder state into the texts of the size and date columns and of the status
 * bar. Every size goes through FormatSize, which picks comma-grouped bytes or a binary unit form.
 * Every date goes through one replaceable formatter, whose default is the local strftime form.
 * SelectionStatusText picks one of several texts: a total for several selected items, a line for
 * one selected or focused item, or the folder's item count.
 */
#include "panes/DisplayTexts.h"

#include <cstdio>

namespace quorvane {
namespace {

std::string DefaultDateTime(std::time_t seconds) {
    struct tm local;
    if (!localtime_r(&seconds, &local)) return "<n/a>";
    char text[128];
    // strftime returns 0 when the text does not fit, which gives an empty string; a failed
    // local-time conversion gives "<n/a>" instead.
    std::size_t length = std::strftime(text, sizeof text, "%x %X", &local);
    return std::string(text, length);
}

DateTimeFormatter& Formatter() {
    static DateTimeFormatter formatter = DefaultDateTime;
    return formatter;
}

}  // namespace

std::string FormatGroupedDigits(std::uint64_t size) {
    std::string digits = std::to_string(size);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit whose remaining digit count is a multiple of three:
        // 1234567 has 7 digits, so commas go before indexes 1 and 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string FormatUnitSize(std::uint64_t size) {
    static const char kUnits[] = "kMGTPE";
    std::uint64_t quotient = size / 1024;
    std::uint64_t fraction;
    int shifts = 0;
    // Below 1024 kB the unit is kB, with thousandths of the remainder: 1536 gives quotient 1 and
    // fraction 500, so "1.500 kB", trimmed to "1.5 kB". Sizes under 1024 show as "0.x kB".
    if (quotient < 1024) {
        fraction = ((size - quotient * 1024) * 1000) / 1024;
    } else {
        // Each shift moves one unit up from k: 3.25 MiB is 3328 kB, so one shift gives 3 with unit
        // 1024, and the 256 kB left over give fraction 250, shown as "3.25 MB".
        while (quotient >= 1024) {
            quotient >>= 10;
            ++shifts;
        }
        std::uint64_t unit = std::uint64_t(1) << (10 * shifts);
        fraction = ((size / 1024) % unit) * 1000 / unit;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%llu.%03llu %cB", static_cast<unsigned long long>(quotient),
                  static_cast<unsigned long long>(fraction), kUnits[shifts]);
    std::string result = text;
    std::size_t point = result.find('.');
    std::size_t end = point + 4;  // just after the three fraction digits
    std::size_t keep = end;
    while (keep > point + 1 && result[keep - 1] == '0') --keep;
    if (keep == point + 1) keep = point;  // all zeros: the point goes too
    return result.substr(0, keep) + result.substr(end);
}

std::string FormatSize(std::uint64_t size, bool plainBytes) {
    return plainBytes ? FormatGroupedDigits(size) : FormatUnitSize(size);
}

std::string SizeColumnText(const PaneItem& item, FolderKind folderKind, bool plainBytes) {
    // A nonzero size wins even for a folder; only items of size zero are told apart below.
    if (item.size != 0) return FormatSize(item.size, plainBytes);
    if (item.IsFolder()) return "<folder>";
    if ((item.attributes & attr::FileSystem) || folderKind == FolderKind::ShellExtensionFolder)
        return FormatSize(0, plainBytes);
    return "<n/a>";
}

void SetDateTimeFormatter(DateTimeFormatter formatter) {
    // An empty function puts the default back, so Formatter() always holds something callable.
    Formatter() = formatter ? std::move(formatter) : DefaultDateTime;
}

std::string DateColumnText(FileTime time) {
    if (time == 0) return "<n/a>";
    std::int64_t seconds = UnixTimeFromFileTime(time).seconds;
    return DateTimeText(static_cast<std::time_t>(seconds));
}

std::string DateTimeText(std::time_t seconds) { return Formatter()(seconds); }

std::string DateKindCaption(DateKind kind) {
    switch (kind) {
        case DateKind::Created: return "Created";
        case DateKind::Accessed: return "Accessed";
        case DateKind::Modified: break;
    }
    return "Modified";
}

namespace {

std::string BytesWord(bool plainBytes) { return plainBytes ? "bytes " : ""; }

std::string OneObjectText(const PaneItem& item, const char* how, const SelectionSummary& summary) {
    std::string text = std::string(how) + " object: ";
    if (summary.folderKind == FolderKind::SpecialFolder)
        return text + (item.IsFolder() ? "Special folder" : "Shell extension");
    bool isFolder = item.IsFolder();
    if (isFolder)
        text += "Folder";
    else if (item.IsLink())
        text += "Shortcut, ";
    // A folder of size zero shows no size ("Selected object: Folder, Modified ..."); for a
    // shortcut, its own ", " already separates the size.
    if (!(isFolder && item.size == 0)) {
        if (isFolder) text += ", ";
        text += FormatSize(item.size, summary.plainBytes);
        if (summary.plainBytes) text += " bytes";
    }
    text += ", " + DateKindCaption(summary.dateKind) + " ";
    return text + DateColumnText(item.Time(summary.dateKind));
}

}  // namespace

std::string SelectionStatusText(const SelectionSummary& summary) {
    if (summary.selected.size() > 1) {
        std::uint64_t total = 0;
        for (const PaneItem* item : summary.selected) total += item->size;
        return std::to_string(summary.selected.size()) + " objects selected, " +
               FormatSize(total, summary.plainBytes) + " " + BytesWord(summary.plainBytes) + "in total";
    }
    if (summary.selected.size() == 1) return OneObjectText(*summary.selected.front(), "Selected", summary);
    // With nothing selected and sticky selection on, the focused item is described instead of the
    // folder total, provided the folder has entries.
    if (summary.stickySelection && summary.entryCount > 0 && summary.focused)
        return OneObjectText(*summary.focused, "Focused", summary);
    if (summary.entryCount == 0) return "Empty folder";
    // One entry gives "1 Object"; any other count takes "Objects".
    return std::to_string(summary.entryCount) + " Object" + (summary.entryCount == 1 ? "" : "s") + ", " +
           FormatSize(summary.shownTotal, summary.plainBytes) + " " + BytesWord(summary.plainBytes) + "in total";
}

std::string FreeSpaceText(FolderKind folderKind, std::optional<std::uint64_t> freeBytes) {
    if (folderKind != FolderKind::FileSystemFolder) return "";
    if (!freeBytes) return "???";
    return FormatUnitSize(*freeBytes) + " free";
}

}  // namespace quorvane
