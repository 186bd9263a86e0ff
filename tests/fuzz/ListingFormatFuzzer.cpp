// The listing line format (szDirPrintFormat), applied to three texts: the
// format and the texts, separated by NUL bytes.
#include "FuzzInput.h"
#include "fileops/ListingFormat.h"

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> pieces = fuzzing::Pieces(fuzzing::AsText(data, size), 4);
    std::optional<ListingFormat> format = ListingFormat::Parse(pieces[0]);
    if (format) {
        std::string line = format->Apply(pieces[1], pieces[2], pieces[3]);
        // Each field at most its width or its text; literal text at most the format's.
        FUZZ_CHECK(line.size() <= pieces[0].size() + pieces[1].size() + pieces[2].size() + pieces[3].size() +
                                      3 * ListingFormat::kMaxFieldWidth);
    }
    ListingFormat::FromSetting(pieces[0]).Apply(pieces[1], pieces[2], pieces[3]);
    return 0;
}
