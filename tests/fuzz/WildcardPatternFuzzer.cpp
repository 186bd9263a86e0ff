// Wildcard patterns and visual filters: pattern, filter text and name, each
// separated by a NUL byte.
#include "FuzzInput.h"
#include "panes/VisualFilter.h"
#include "panes/WildcardMatcher.h"

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> pieces = fuzzing::Pieces(fuzzing::AsText(data, size), 3);
    const std::string& pattern = pieces[0];
    const std::string& filterText = pieces[1];
    const std::string& name = pieces[2];

    WildcardMatcher matcher(pattern);
    bool matches = matcher.Matches(name);
    FUZZ_CHECK(matches == MatchesWildcard(name, pattern));
    if (pattern.find_first_of("*?") == std::string::npos) FUZZ_CHECK(matcher.Matches(pattern));
    // The "/" keeps a sequence the name leaves open from taking bytes of the pattern
    // into one character: "\xE7\x92" then "\x95" is one character, not two.
    FUZZ_CHECK(WildcardMatcher("*" + pattern).Matches(name + "/" + pattern));
    FUZZ_CHECK(WildcardMatcher("*").Matches(name));

    ParsePatterns(filterText);
    if (std::optional<VisualFilter> filter = VisualFilter::Parse(filterText)) {
        filter->Shows(name, false);
        std::optional<VisualFilter> again = VisualFilter::Parse(filter->Text());
        FUZZ_CHECK(again && again->Text() == filter->Text());
    }
    VisualFilter::FromStored(filterText).Matches(name);
    SplitFilterLocation(filterText);
    return 0;
}
