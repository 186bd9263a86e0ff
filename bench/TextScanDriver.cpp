// Lists the files of a tree that contain a text, as `rg -l -F` does: the
// tree walked with the program's walker, each regular file opened through
// its folder's descriptor and scanned with the text search's file scan.
//   text_scan_driver [-i] [-w] TEXT ROOT
#include <cstdio>
#include <cstring>
#include <string>

#include "search/TextScan.h"
#include "shell/FileTreeWalker.h"

namespace {

using namespace quorvane;

class ScanSink : public FileTreeSink {
public:
    explicit ScanSink(const TextMatcher& matcher) : matcher_(matcher) {}

    WalkStep Enter(const WalkEntry& entry) override {
        if (!S_ISREG(entry.status->stx_mode)) return WalkStep::Continue;
        const RegularFile file = OpenRegularFileAt(entry.parentFd, entry.name.data(), FinalLink::Refuse);
        if (ScanFileForText(file, matcher_, false, {}) == ScanResult::Found) {
            std::fwrite(entry.Path().data(), 1, entry.Path().size(), stdout);
            std::fputc('\n', stdout);
        }
        return WalkStep::Continue;
    }
    WalkStep Failed(const WalkFailure&) override { return WalkStep::Continue; }

private:
    const TextMatcher& matcher_;
};

}  // namespace

int main(int argc, char** argv) {
    bool matchCase = true, wholeWords = false;
    int at = 1;
    for (; at < argc && argv[at][0] == '-'; ++at) {
        if (std::strcmp(argv[at], "-i") == 0) matchCase = false;
        if (std::strcmp(argv[at], "-w") == 0) wholeWords = true;
    }
    if (argc - at != 2) {
        std::fprintf(stderr, "usage: %s [-i] [-w] TEXT ROOT\n", argv[0]);
        return 2;
    }
    const TextMatcher matcher(argv[at], matchCase, wholeWords);
    ScanSink sink(matcher);
    WalkOptions options;
    options.lookAtEveryEntry = false;  // the folder listing's type is enough to pick the files
    FileTreeWalker(sink, options).Walk(argv[at + 1]);
    return 0;
}
