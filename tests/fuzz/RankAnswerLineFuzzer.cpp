// The rank service's answer as the band reads it: the meaningful line, the
// display text made of it and the rank cell it shows.
#include <cstdio>

#include "FuzzInput.h"
#include "rankplugin/AnswerLine.h"
#include "rankplugin/DisplayText.h"
#include "rankplugin/RankCell.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string copy(fuzzing::AsText(data, size));
    copy.push_back('\0');  // fmemopen needs a buffer of at least one byte
    std::FILE* answer = fmemopen(copy.data(), size == 0 ? 1 : size, "r");
    if (!answer) return 0;
    std::string line = size == 0 ? std::string() : rankvue::ReadAnswerLine(answer);
    std::fclose(answer);
    FUZZ_CHECK(line.size() <= size);
    rankvue::DisplayText display;
    display.Set(line);
    std::string shown = display.Get();
    FUZZ_CHECK(shown.size() < rankvue::DisplayText::kSize);
    const int cell = rankvue::RankCellOf(shown);
    FUZZ_CHECK(cell >= 0 && cell < rankvue::kRankCellCount);
    return 0;
}
