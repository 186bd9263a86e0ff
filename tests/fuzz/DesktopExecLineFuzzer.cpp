// An Exec line with its field codes, expanded for the files given after it:
// the line, the entry's name, its icon, then files, separated by NUL bytes.
#include "FuzzInput.h"
#include "shell/DesktopExecLine.h"

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> pieces = fuzzing::Pieces(fuzzing::AsText(data, size), 6);
    DesktopExecLine::UnescapeValue(pieces[0]);
    std::optional<std::vector<std::string>> words = DesktopExecLine::Split(pieces[0]);
    if (!words) return 0;
    const bool namesProgram = DesktopExecLine::NamesProgram(*words);
    ExecContext context{pieces[1], pieces[2], "/usr/share/applications/fuzz.desktop"};
    std::vector<std::string> paths(pieces.begin() + 3, pieces.end());
    std::vector<std::vector<std::string>> commands = DesktopExecLine::Expand(*words, paths, context);
    if (!namesProgram) FUZZ_CHECK(commands.empty());
    for (const std::vector<std::string>& argv : commands) {
        FUZZ_CHECK(!argv.empty());
        FUZZ_CHECK(argv[0] == DesktopExecLine::Expand({(*words)[0]}, {}, context).at(0).at(0));
    }
    return 0;
}
