/*
 * Decides, for each entry of one pane, whether to select it against its namesake in the other
 * pane. MarkAgainst finds each namesake through the supplied lookup. Outcome orders the two items
 * by date with the panes' comparator, turning the order into a tie when TimesCountAsEqual allows.
 * MarkAgainst then deselects empty folders unless the rules include them.
 */
#include "search/PaneComparison.h"

#include "panes/ItemComparer.h"

#include <cstdint>

namespace quorvane {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;  // file times count 100 ns
constexpr std::int64_t kSameTimeSeconds = 2;
constexpr std::int64_t kArchiveLagSeconds = 59;

// Truncation makes 2.9 seconds count as 2, and so as the same time.
std::int64_t WholeSecondsBetween(FileTime later, FileTime earlier) {
    // Truncated toward zero, as integer division does.
    return (static_cast<std::int64_t>(later) - static_cast<std::int64_t>(earlier)) / kTicksPerSecond;
}

bool Outcome(const PaneItem& item, const PaneItem* namesake, const MarkingRules& rules) {
    if (namesake == nullptr) return rules.mode == ComparisonMode::Differing;
    SortRequest byDate;
    byDate.key = SortKey::Date;
    byDate.ascending = true;
    byDate.dateKind = rules.dateKind;
    int order = CompareItems(item, *namesake, byDate);
    // The comparator's order is set aside only when the times fall within the tolerance.
    if (order != 0 && TimesCountAsEqual(item.Time(rules.dateKind), namesake->Time(rules.dateKind), rules.archive)) {
        order = 0;
    }
    // With ascending order, order < 0 means this item is older, so its namesake is newer.
    if (rules.mode == ComparisonMode::Differing) return order < 0;
    return order == 0 && item.size == namesake->size;
}

}  // namespace

bool TimesCountAsEqual(FileTime thisTime, FileTime otherTime, ArchiveSide archive) {
    const std::int64_t seconds = WholeSecondsBetween(thisTime, otherTime);
    // A difference of -2 to 2 whole seconds counts as equal on any side.
    if (seconds >= -kSameTimeSeconds && seconds <= kSameTimeSeconds) return true;
    if (archive == ArchiveSide::Neither) return false;
    // With the archive on the other side and this time 30 s later, the lead is 30, which is below
    // 59, so the times are equal; a 59 s lead is not.
    const std::int64_t fileSystemLead = archive == ArchiveSide::Other ? seconds : -seconds;
    return fileSystemLead >= 0 && fileSystemLead < kArchiveLagSeconds;
}

std::vector<bool> MarkAgainst(const std::vector<PaneItem*>& entries, const NamesakeLookup& namesakeOf,
                              const MarkingRules& rules) {
    std::vector<bool> selected;
    selected.reserve(entries.size());
    for (const PaneItem* item : entries) {
        bool select = Outcome(*item, namesakeOf(item->name), rules);
        // Folders whose size field is 0 are left unselected unless selectIncFolders is set.
        if (item->IsFolder() && item->size == 0 && !rules.selectIncFolders) select = false;
        selected.push_back(select);
    }
    return selected;
}

}  // namespace quorvane
