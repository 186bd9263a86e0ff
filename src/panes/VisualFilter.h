#pragma once
// A pane's visual filter: comma-separated wildcard patterns, where a leading
// "-" marks an exclusion. "*" means no filtering. Folders are never filtered:
// ask Shows() with the item's folder flag rather than Matches().
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "panes/WildcardMatcher.h"

namespace quorvane {

// Splits text at ",", trims blanks and tabs around each piece and drops empty
// pieces. nullopt when nothing is left. Also used for other comma lists.
std::optional<std::vector<std::string>> ParsePatterns(std::string_view text);

class VisualFilter {
public:
    // The "*" filter.
    VisualFilter();

    // nullopt when the text holds no pattern.
    static std::optional<VisualFilter> Parse(std::string_view text);
    // A stored filter text; an empty or unparsable one becomes "*".
    static VisualFilter FromStored(std::string_view text);

    // The patterns joined by "," without blanks.
    const std::string& Text() const { return text_; }
    // Exactly "*": every item is shown without matching.
    bool IsEverything() const { return text_ == "*"; }

    // The filter rules on a file name: no exclusion may match, and when there
    // are inclusions one of them must match.
    bool Matches(std::string_view name) const;
    // Whether an item is shown: folders always are.
    bool Shows(std::string_view name, bool isFolder) const { return isFolder || IsEverything() || Matches(name); }

    const std::vector<WildcardMatcher>& Inclusions() const { return inclusions_; }
    const std::vector<WildcardMatcher>& Exclusions() const { return exclusions_; }

private:
    std::string text_;
    std::vector<WildcardMatcher> inclusions_;
    std::vector<WildcardMatcher> exclusions_;  // without their "-"
};

inline bool MatchesFilter(const VisualFilter& filter, std::string_view name) { return filter.Matches(name); }

// A location text whose last element holds "*" or "?" names a folder and a
// filter: "src/*.cpp,*.h" is the folder "src/" with the filter "*.cpp,*.h".
struct FilterLocation {
    enum class Kind {
        NoFilter,  // the last element has no wildcard: an ordinary location
        Filter,    // folder (possibly empty: the current folder) and filter
        Rejected,  // a wildcard in the folder part
    };
    Kind kind = Kind::NoFilter;
    std::string folder;  // up to and including the last "/"
    std::string filter;
};
FilterLocation SplitFilterLocation(std::string_view text);

}  // namespace quorvane
