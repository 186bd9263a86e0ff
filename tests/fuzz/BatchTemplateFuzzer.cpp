// A batch template expanded for two items: the template, an item's path and
// the three pane folders, separated by NUL bytes.
#include "FuzzInput.h"
#include "fileops/BatchTemplate.h"

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> pieces = fuzzing::Pieces(fuzzing::AsText(data, size), 5);
    std::string trimmed = TrimBatchTemplate(pieces[0]);
    std::vector<std::string> lines = SplitBatchTemplate(trimmed);
    BatchFolders folders{pieces[2], pieces[3], pieces[4]};
    for (const std::string& line : lines) {
        FUZZ_CHECK(!line.empty());
        for (int counter : {0, 1, 99999, 2147483647})
            FUZZ_CHECK(ExpandBatchLine(line, pieces[1], folders, counter).size() <= kBatchLineLimit);
    }
    std::string script = BuildBatchScript(lines, {pieces[1], "/tmp/second item"}, folders);
    FUZZ_CHECK(script.rfind(kBatchScriptHeader, 0) == 0);
    return 0;
}
