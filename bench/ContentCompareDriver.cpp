// Compares two files of the same size as Sync on Content does, beside `cmp`:
// exit status 0 when the same, 1 when they differ, 2 on trouble.
//   content_compare_driver FIRST SECOND
#include <cstdio>

#include "search/ContentComparison.h"
#include "shell/RegularFile.h"

int main(int argc, char** argv) {
    using namespace quorvane;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FIRST SECOND\n", argv[0]);
        return 2;
    }
    const RegularFile first = OpenRegularFile(argv[1], FinalLink::Follow);
    const RegularFile second = OpenRegularFile(argv[2], FinalLink::Follow);
    if (!first.IsOpen() || !second.IsOpen()) return 2;
    if (first.Size() != second.Size()) return 1;
    DescriptorByteSource firstBytes(first.Fd()), secondBytes(second.Fd());
    switch (CompareContents(firstBytes, secondBytes, first.Size(), {})) {
        case ContentVerdict::Same: return 0;
        case ContentVerdict::Differs: return 1;
        default: return 2;
    }
}
