#pragma once
// Match Brace: from a selected brace of "<{[(>}])" to its partner, counting
// only the selected brace and its own partner (other braces, quotes and
// comments play no part). Positions are character offsets of the text.
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

enum class BraceMatchOutcome { Matched, NoSingleBrace, Unbalanced };

struct BraceMatch {
    BraceMatchOutcome outcome = BraceMatchOutcome::NoSingleBrace;
    std::size_t selectionStart = 0;  // the new selection when Matched
    std::size_t selectionEnd = 0;
};

// The brace is the selection [selectionStart, selectionEnd) less white space on
// either side. With extend, the new selection runs from the old selection to
// the match (both included) instead of selecting the match alone.
BraceMatch MatchBrace(std::u16string_view text, std::size_t selectionStart, std::size_t selectionEnd,
                      bool extend);

// The status text of a failed match ("" for Matched).
std::string BraceMatchMessage(BraceMatchOutcome outcome);

}  // namespace quorvane
