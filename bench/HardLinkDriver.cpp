// Runs Paste hard link's engine without a window, for comparison with cp -al:
//   hard_link_driver TARGET_FOLDER SOURCE...
// Every source is linked into TARGET_FOLDER (folders as trees of links); the
// overwrite question is answered No and Esc is never pressed.
#include <cstdio>
#include <string>
#include <vector>

#include "core/UserPort.h"
#include "fileops/HardLinker.h"

namespace {

using namespace quorvane;

class SilentPort : public UserPort {
public:
    int ShowStatusMessage(const std::string&, bool) override { return 0; }
    void BeginStatusProgress(const std::string&) override {}
    void StepStatusProgress() override {}
    void EndStatusProgress() override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    bool PollEscape() override { return false; }
    bool PollEscapeOrQuit() override { return false; }
    Answer Ask(const Question&) override { return Answer::No; }
    void Beep() override {}
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TARGET_FOLDER SOURCE...\n", argv[0]);
        return 2;
    }
    std::vector<std::string> sources(argv + 2, argv + argc);
    SilentPort port;
    HardLinkCode code = HardLinker(port).LinkAll(sources, argv[1]);
    if (code == HardLinkCode::None) return 0;
    std::fprintf(stderr, "%s\n", HardLinkMessage(code));
    return 1;
}
