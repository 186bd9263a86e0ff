#pragma once
// Reads the meaningful line of the rank service's answer: lines of up to
// 4095 characters are read until one of 6 or more characters (its line end
// included) turns up; without such a line the last line read is the result,
// and an empty answer gives an empty text.
#include <cstdio>
#include <string>

namespace rankvue {

inline constexpr std::size_t kAnswerLineLimit = 4095;
inline constexpr std::size_t kMeaningfulLineLength = 6;

// Reads as a text stream: a CR LF line end counts as one "\n".
std::string ReadAnswerLine(std::FILE* answer);

}  // namespace rankvue
