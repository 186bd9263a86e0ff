#pragma once
// The type-ahead jump's search text: Shift+letter keys typed at most a second
// apart build ".LETTERS" (so Shift+T, Shift+X looks for ".TX", an extension);
// after a longer pause the text starts again from ".".
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "panes/PaneItem.h"

namespace quorvane {

class TypeAheadBuffer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kResetPause{1000};

    // Adds a letter typed at now; answers the text to look for.
    const std::string& Add(char letter, Clock::time_point now);
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::optional<Clock::time_point> lastKey_;
};

// The row of the first entry after focused whose display text contains text
// (any letter case), wrapping round to the first entry; -1 when none has it.
int FindTypeAheadMatch(const std::vector<PaneItem*>& entries, int focused, std::string_view text);

}  // namespace quorvane
