#pragma once
// Marks the entries of one pane against the items of the other pane's
// folder: what is newer or missing there (Differing), or what is the same
// there (Identical). Items are matched by exact name, as names are
// case-sensitive on this system.
#include "panes/PaneItem.h"

#include <functional>
#include <string_view>
#include <vector>

namespace quorvane {

enum class ComparisonMode { Differing, Identical };

// Which side, if exactly one, shows an archive seen as a folder, whose
// times may be up to 58 seconds older than the file system's.
enum class ArchiveSide { Neither, This, Other };

struct MarkingRules {
    ComparisonMode mode = ComparisonMode::Differing;
    DateKind dateKind = DateKind::Modified;
    ArchiveSide archive = ArchiveSide::Neither;
    bool selectIncFolders = false;
};

// thisTime belongs to the marked pane's item, otherTime to its namesake.
bool TimesCountAsEqual(FileTime thisTime, FileTime otherTime, ArchiveSide archive);

// The namesake of name in the other pane's folder (its hidden items
// included), or nullptr.
using NamesakeLookup = std::function<const PaneItem*(std::string_view name)>;

// The selected state of each entry, in order.
std::vector<bool> MarkAgainst(const std::vector<PaneItem*>& entries, const NamesakeLookup& namesakeOf,
                              const MarkingRules& rules);

}  // namespace quorvane
