// A .trashinfo file read for a trash on a drive (the first byte chooses the
// drive's top directory or the home trash's none).
#include "FuzzInput.h"
#include "shell/TrashDirectory.h"

using namespace quorvane;

namespace {

bool HasDotComponent(const std::string& path) {
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = std::min(path.find('/', start), path.size());
        std::string_view component(path.data() + start, end - start);
        if (component == "." || component == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string topDirectory = data[0] & 1 ? "/media/drive" : "";
    std::string_view text = fuzzing::AsText(data + 1, size - 1);
    TrashInfo info = TrashDirectory::ParseInfo(text, topDirectory);
    if (info.originalPath) {
        const std::string& path = *info.originalPath;
        FUZZ_CHECK(!path.empty() && path[0] == '/');
        FUZZ_CHECK(path.find('\0') == std::string::npos);
        FUZZ_CHECK(!HasDotComponent(path));
    }
    FUZZ_CHECK(TrashDirectory::PercentDecode(text).size() <= text.size());
    TrashDirectory::ParseDeletionDate(text);
    return 0;
}
