// Runs Paste hard link's engine without a window, for comparison with cp -al:
//   hard_link_driver TARGET_FOLDER SOURCE...
// Every source is linked into TARGET_FOLDER (folders as trees of links); the
// overwrite question is left unanswered (No to all) and Esc is never pressed.
#include <cstdio>
#include <string>
#include <vector>

#include "SilentUserPort.h"
#include "fileops/HardLinker.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TARGET_FOLDER SOURCE...\n", argv[0]);
        return 2;
    }
    std::vector<std::string> sources(argv + 2, argv + argc);
    SilentUserPort port;
    using quorvane::HardLinkCode;
    HardLinkCode code = quorvane::HardLinker(port).LinkAll(sources, argv[1]);
    if (code == HardLinkCode::None) return 0;
    std::fprintf(stderr, "%s\n", quorvane::HardLinkMessage(code));
    return 1;
}
