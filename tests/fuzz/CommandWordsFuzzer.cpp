// The command-line word splitter: any line, and words that shell quoting
// must bring back whole.
#include "FuzzInput.h"
#include "core/CommandWords.h"
#include "fileops/CopiedNames.h"

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view line = fuzzing::AsText(data, size);
    Quoting quoting = Quoting::None;
    for (std::size_t at = 0; at < line.size();) {
        LinePiece piece = NextLinePiece(line, at, quoting);
        FUZZ_CHECK(piece.length >= 1 && at + piece.length <= line.size());
        at += piece.length;
    }
    std::optional<std::vector<std::string>> words = SplitCommandWords(line);
    if (words) FUZZ_CHECK(quoting == Quoting::None);

    // The input's pieces as names: quoted and joined, they split into exactly those words.
    std::vector<std::string> names = fuzzing::Pieces(line, 3);
    std::string joined;
    for (const std::string& name : names) joined += ShellQuoted(name) + " ";
    std::optional<std::vector<std::string>> again = SplitCommandWords(joined);
    FUZZ_CHECK(again && *again == names);
    return 0;
}
