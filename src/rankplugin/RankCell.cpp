#include "rankplugin/RankCell.h"

namespace rankvue {
namespace {

bool IsScanfSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The number "%d" reads from the text; 0 when nothing can be read, and
// kNoRankCell for anything outside the strip (overflow included).
int ReadNumberAfterColon(std::string_view rest) {
    std::size_t i = 0;
    while (i < rest.size() && IsScanfSpace(rest[i])) ++i;
    bool negative = false;
    if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) negative = rest[i++] == '-';
    long long value = 0;
    bool anyDigit = false;
    for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i) {
        anyDigit = true;
        value = value * 10 + (rest[i] - '0');
        if (value >= kRankCellCount) return kNoRankCell;
    }
    if (!anyDigit) return 0;
    return negative && value != 0 ? kNoRankCell : int(value);
}

}  // namespace

int RankCellOf(std::string_view displayText) {
    const std::size_t colon = displayText.rfind(':');
    if (colon == std::string_view::npos) return kNoRankCell;
    return ReadNumberAfterColon(displayText.substr(colon + 1));
}

}  // namespace rankvue
