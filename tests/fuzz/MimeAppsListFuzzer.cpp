// Two mimeapps.list texts read in turn for one MIME type: the type, then the
// two texts, separated by NUL bytes.
#include <algorithm>

#include "FuzzInput.h"
#include "shell/DesktopApplications.h"

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> pieces = fuzzing::Pieces(fuzzing::AsText(data, size), 3);
    MimeAssociations associations;
    DesktopApplications::ReadMimeAppsList(pieces[1], pieces[0], associations);
    MimeAssociations first = associations;
    DesktopApplications::ReadMimeAppsList(pieces[2], pieces[0], associations);
    // What the first text removed stays removed.
    for (const std::string& id : first.removed) {
        FUZZ_CHECK(std::count(associations.defaults.begin(), associations.defaults.end(), id) ==
                   std::count(first.defaults.begin(), first.defaults.end(), id));
        FUZZ_CHECK(std::count(associations.added.begin(), associations.added.end(), id) ==
                   std::count(first.added.begin(), first.added.end(), id));
    }
    for (const std::string& id : associations.defaults) FUZZ_CHECK(!id.empty());
    return 0;
}
