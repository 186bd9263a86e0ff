// Reads a folder into pane items the way a pane does (one scan, statx per
// entry, an item per entry) and prints the item count and the memory per
// item. Used side by side with `ls -lU` and `find` by bench/read_folder.sh.
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "panes/PaneFolder.h"
#include "shell/ShellNamespace.h"

namespace {

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

long PeakKilobytes() {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [--memory]\n", argv[0]);
        return 2;
    }
    bool reportMemory = argc > 2 && std::strcmp(argv[2], "--memory") == 0;
    auto shellNamespace = quorvane::ShellNamespace::CreateDefault();
    long before = ResidentKilobytes();
    quorvane::PaneFolder folder(*shellNamespace, quorvane::enumflags::Pane | quorvane::enumflags::IncludeHidden);
    if (folder.Open(argv[1], true) == quorvane::EnumerateResult::Failed) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::size_t count = folder.Items().size();
    if (reportMemory) {
        long after = ResidentKilobytes();
        std::printf("items: %zu\npeak resident: %ld kB\nresident growth: %ld kB\nbytes per item (growth / items): %.1f\n"
                    "bytes per item (peak / items): %.1f\n",
                    count, PeakKilobytes(), after - before, count ? (after - before) * 1024.0 / count : 0.0,
                    count ? PeakKilobytes() * 1024.0 / count : 0.0);
    } else {
        std::printf("%zu\n", count);
    }
    return 0;
}
