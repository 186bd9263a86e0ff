#pragma once
// The fixed, ordered pool of texts the message personality shows in place of
// status messages.
#include <cstddef>
#include <string_view>

namespace quorvane {

inline constexpr std::size_t kJokeTextCount = 185;

// The text at index (0 <= index < kJokeTextCount).
std::string_view JokeText(std::size_t index);

}  // namespace quorvane
