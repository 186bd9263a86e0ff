// Shreds the given items as "Shre&d" does (no question, no Esc), for timing
// beside `shred -n0 -z -u`:
//   shred_driver PATH...
#include <cstdio>

#include "fileops/Shredder.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PATH...\n", argv[0]);
        return 2;
    }
    quorvane::Shredder shredder([] { return false; });
    for (int i = 1; i < argc; ++i) {
        if (shredder.Shred(argv[i]) != quorvane::ShredCode::Done) {
            std::fprintf(stderr, "cannot shred %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
