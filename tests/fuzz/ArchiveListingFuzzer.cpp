// An archive's listing read from any bytes: every member kept must have a
// plain relative path inside the archive, and every folder of the index must
// be the top or a member (a later file member may replace an implied folder,
// as a later member wins in an archive).
#include "FuzzInput.h"
#include "shell/ArchiveListing.h"

using namespace quorvane;

namespace {

bool LeadsOut(const std::string& path) {
    if (path.empty() || path.front() == '/') return true;
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = std::min(path.find('/', start), path.size());
        std::string_view component(path.data() + start, end - start);
        if (component.empty() || component == "." || component == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ArchiveListing listing = ListArchiveMemory(data, size);
    for (const ArchiveMember& member : listing.members) {
        FUZZ_CHECK(!LeadsOut(member.path));
        FUZZ_CHECK(listing.Find(member.path) != nullptr);
    }
    for (const auto& [folder, indexes] : listing.children) {
        FUZZ_CHECK(folder.empty() || listing.Find(folder) != nullptr);
        for (std::uint32_t index : indexes) FUZZ_CHECK(index < listing.members.size());
    }
    return 0;
}
