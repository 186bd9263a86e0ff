// The clipboard and drag formats of file lists: the input as a text/uri-list,
// as x-special/gnome-copied-files and as one URI; paths made of it must come
// back unchanged through the encodings.
#include <cstring>

#include "FuzzInput.h"
#include "shell/FileListFormats.h"

using namespace quorvane;

namespace {

void CheckRoundTrip(const std::vector<std::string>& paths) {
    FUZZ_CHECK(FileListFormats::DecodeUriList(FileListFormats::EncodeUriList(paths)) == paths);
    for (bool cut : {false, true}) {
        auto decoded = FileListFormats::DecodeGnomeCopiedFiles(FileListFormats::EncodeGnomeCopiedFiles(paths, cut));
        FUZZ_CHECK(decoded && decoded->second == paths);
        FUZZ_CHECK(decoded->first == (cut ? FileListFormats::kEffectMove : FileListFormats::kEffectCopy));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzzing::AsText(data, size);
    std::vector<std::string> paths = FileListFormats::DecodeUriList(text);
    for (const std::string& path : paths) FUZZ_CHECK(!path.empty() && path[0] == '/');
    if (auto copied = FileListFormats::DecodeGnomeCopiedFiles(text))
        for (const std::string& path : copied->second) FUZZ_CHECK(!path.empty() && path[0] == '/');
    if (std::optional<std::string> path = FileListFormats::UriToPath(text))
        FUZZ_CHECK(FileListFormats::UriToPath(FileListFormats::PathToUri(*path)) == path);

    // The input itself as names: any bytes but NUL, which no path holds.
    std::vector<std::string> names;
    for (const std::string& piece : fuzzing::Pieces(text, 4))
        if (!piece.empty() && piece.find('\0') == std::string::npos) names.push_back("/" + piece);
    CheckRoundTrip(names);
    if (size >= 4) {
        int effect = 0;
        std::memcpy(&effect, data, sizeof effect);
        FileListFormats::OperationFromPreferredEffect(effect);
    }
    return 0;
}
