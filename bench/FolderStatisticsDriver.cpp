// Reads a tree's folder statistics as Ctrl+D does and prints its totals,
// beside `du -sb`.
//   folder_statistics_driver ROOT
#include <cstdio>

#include "search/FolderStatisticsScan.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ROOT\n", argv[0]);
        return 2;
    }
    const quorvane::StatisticsScan scan = quorvane::ScanFolderStatistics(argv[1], "root", {});
    if (!scan.root) return 1;
    std::printf("%s\n", quorvane::FolderLineText(*scan.root).c_str());
    return 0;
}
