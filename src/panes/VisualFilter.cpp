/*
 * Parses comma-separated wildcard lists into a VisualFilter and decides whether a name passes it.
 * ParsePatterns does the splitting for Parse and for typed locations. Parse rebuilds the text from
 * the trimmed pieces and sorts each piece into inclusions or, without its minus, exclusions.
 * SplitFilterLocation cuts a location at its last slash to see whether its end is a filter.
 */
#include "panes/VisualFilter.h"

namespace quorvane {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view piece) {
    while (!piece.empty() && IsBlank(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && IsBlank(piece.back())) piece.remove_suffix(1);
    return piece;
}

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

}  // namespace

std::optional<std::vector<std::string>> ParsePatterns(std::string_view text) {
    std::vector<std::string> pieces;
    // Looping until start passes the end also yields the piece after a trailing comma, which is
    // then dropped: "a,,b, " gives "a" and "b". An empty text gives no pieces.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view piece = Trimmed(text.substr(start, comma - start));
        if (!piece.empty()) pieces.emplace_back(piece);
        start = comma + 1;
    }
    if (pieces.empty()) return std::nullopt;
    return pieces;
}

VisualFilter::VisualFilter() : text_("*"), inclusions_{WildcardMatcher("*")} {}

std::optional<VisualFilter> VisualFilter::Parse(std::string_view text) {
    std::optional<std::vector<std::string>> pieces = ParsePatterns(text);
    if (!pieces) return std::nullopt;
    VisualFilter filter;
    filter.text_.clear();
    // The default constructor seeds "*", so both are cleared and only the parsed pieces remain.
    filter.inclusions_.clear();
    for (const std::string& piece : *pieces) {
        if (!filter.text_.empty()) filter.text_ += ',';
        filter.text_ += piece;
        // "*.c,-main.c" gives the inclusion "*.c" and the exclusion "main.c". A list of only
        // exclusions leaves inclusions empty.
        if (piece.front() == '-')
            filter.exclusions_.emplace_back(std::string_view(piece).substr(1));
        else
            filter.inclusions_.emplace_back(piece);
    }
    return filter;
}

VisualFilter VisualFilter::FromStored(std::string_view text) {
    std::optional<VisualFilter> filter = Parse(text);
    // An unparsable text falls back to the "*" default.
    return filter ? std::move(*filter) : VisualFilter();
}

// Exclusions reject at once whatever their place in the list; inclusions are
// tried until one matches. The order of the tests does not change the answer.
bool VisualFilter::Matches(std::string_view name) const {
    for (const WildcardMatcher& exclusion : exclusions_)
        if (exclusion.Matches(name)) return false;
    // With exclusions only, every name they do not match passes: "-*.o" lets "a.c" through and
    // stops "a.o".
    if (inclusions_.empty()) return true;
    for (const WildcardMatcher& inclusion : inclusions_)
        if (inclusion.Matches(name)) return true;
    return false;
}

FilterLocation SplitFilterLocation(std::string_view text) {
    const std::size_t slash = text.rfind('/');
    const std::size_t elementStart = slash == std::string_view::npos ? 0 : slash + 1;
    FilterLocation location;
    if (!HasWildcard(text.substr(elementStart))) return location;
    location.folder = std::string(text.substr(0, elementStart));
    location.filter = std::string(text.substr(elementStart));
    location.kind = HasWildcard(location.folder) ? FilterLocation::Kind::Rejected : FilterLocation::Kind::Filter;
    return location;
}

}  // namespace quorvane
