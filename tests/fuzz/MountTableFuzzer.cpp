// The kernel's mount table text (/proc/self/mountinfo) and its field escapes.
#include "FuzzInput.h"
#include "shell/MountTableParser.h"

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzzing::AsText(data, size);
    for (const MountTableEntry& entry : MountTableParser::Parse(text))
        FUZZ_CHECK(!entry.mountPoint.empty() && !entry.deviceNumber.empty());
    FUZZ_CHECK(MountTableParser::Unescape(text).size() <= text.size());
    return 0;
}
