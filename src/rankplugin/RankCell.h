#pragma once
// Which cell of the rank strip shows an answer: the number after the last
// ":" (read like ":%d", 0 when no number follows) for ranks 0 to 10; the
// no-rank cell 11 for a text without ":" and for numbers outside 0 to 11.
#include <string_view>

namespace rankvue {

inline constexpr int kRankCellCount = 12;
inline constexpr int kNoRankCell = 11;

int RankCellOf(std::string_view displayText);

}  // namespace rankvue
