#pragma once
// One wildcard pattern, prepared once and matched against many names: "*"
// matches any run of characters (also none), "?" exactly one character, any
// other character itself, case-insensitively (simple case folding). The whole
// name must match; "." has no special meaning, so "*.*" needs a dot and "*"
// matches everything. Names and patterns are UTF-8 bytes; a byte that is not
// part of a well-formed character is one character.
//
// Shared by the visual filter, the selection commands, the find tools and
// the batch templates.
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

class WildcardMatcher {
public:
    explicit WildcardMatcher(std::string_view pattern);

    bool Matches(std::string_view name) const;
    const std::string& Pattern() const { return pattern_; }

private:
    // Common pattern forms with an ASCII literal get a direct test.
    enum class Shape { Everything, Exact, Prefix, Suffix, General };

    enum class Quick { Match, NoMatch, Undecided };

    bool MatchesGeneral(std::string_view name) const;
    // The ASCII literal against the bytes of name from offset.
    Quick CompareAscii(std::string_view name, std::size_t offset, bool backwards) const;

    std::string pattern_;
    std::vector<char32_t> tokens_;  // folded characters, kAnyRun, kAnyOne
    Shape shape_ = Shape::General;
    std::string asciiLiteral_;  // folded literal of the Exact, Prefix and Suffix shapes
};

// Convenience for a single test; prepare a WildcardMatcher to test many names.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace quorvane
