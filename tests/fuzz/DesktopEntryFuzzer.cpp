// A desktop entry file as the application list reads it, and the argument
// vectors its Exec line gives for two files.
#include "FuzzInput.h"
#include "shell/DesktopApplications.h"
#include "shell/DesktopExecLine.h"

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(fuzzing::AsText(data, size));
    std::optional<DesktopApplication> application =
        DesktopApplications::ParseEntry(text, "fuzz.desktop", "/usr/share/applications/fuzz.desktop");
    if (!application) return 0;
    std::optional<std::vector<std::string>> words = DesktopExecLine::Split(application->exec);
    FUZZ_CHECK(words && DesktopExecLine::NamesProgram(*words));
    // Names no Exec line can hold (a NUL byte ends the entry's text): a file must never become the program.
    const std::vector<std::string> paths{std::string("/tmp/a\0b", 8), std::string("-c\0x", 4)};
    ExecContext context{application->name, application->icon, application->file};
    for (const std::vector<std::string>& argv : DesktopExecLine::Expand(*words, paths, context)) {
        FUZZ_CHECK(!argv.empty());
        FUZZ_CHECK(argv[0] != paths[0] && argv[0] != paths[1]);
    }
    return 0;
}
