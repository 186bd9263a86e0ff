// The location parser over a small tree of its own: the first byte picks the
// current folder, the rest is the typed text.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "FuzzInput.h"
#include "panes/DriveFolders.h"
#include "panes/LocationParser.h"
#include "shell/ShellNamespace.h"

using namespace quorvane;

namespace {

std::string MakeTree() {
    // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array; without the
    // tree the target cannot run, hence the abort.
    char folder[] = "/tmp/quorvane-fuzz-location-XXXXXX";
    if (!::mkdtemp(folder)) std::abort();
    std::string root = folder;
    for (const char* sub : {"/home", "/home/docs", "/a", "/a/sub", "/a/*?", "/c"})
        if (::mkdir((root + sub).c_str(), 0700) != 0) std::abort();
    std::ofstream(root + "/a/file.txt") << "x";
    return root;
}

struct Fixture {
    std::string root = MakeTree();
    std::unique_ptr<ShellNamespace> shellNamespace = ShellNamespace::CreateDefault();
    // One mount points nowhere, so drive lookups also meet a missing folder.
    DriveFolders drives{std::vector<Mount>{Mount{root + "/a"}, Mount{"/nonexistent-mount"}, Mount{root + "/c"}}};
    // Members start in declaration order, so root exists before drives and parser use it.
    LocationParser parser{*shellNamespace, drives, root + "/home"};
    ~Fixture() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so the tree is built once per process and removed by the destructor at exit.
    static Fixture fixture;
    if (size == 0) return 0;
    // The first byte modulo the five entries picks the current folder: byte 7 gives 7 % 5 = 2, the
    // "/a/sub" folder; the others are empty, the tree's root, "/" and a folder that does not
    // exist.
    const std::string currents[] = {"", fixture.root, fixture.root + "/a/sub", "/", fixture.root + "/missing"};
    const std::string& current = currents[data[0] % std::size(currents)];
    std::string text(fuzzing::AsText(data + 1, size - 1));
    ParsedLocation parsed = fixture.parser.Parse(text, current);
    if (parsed.Has(locflags::Invalid)) FUZZ_CHECK(!parsed.location);
    // An absolute result must have had its ".." steps resolved.
    if (parsed.location && !parsed.location->empty() && (*parsed.location)[0] == '/')
        FUZZ_CHECK(parsed.location->find("/../") == std::string::npos);
    LocationParser::Trimmed(text);
    return 0;
}
