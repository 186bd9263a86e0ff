// Runs the Find files engine on one thread into a sink that counts the hits
// (or lists them with --list), for comparison with find and ripgrep.
//   find_files_driver [--list] [--at-least K | --at-most K] [--modified FROM UNTIL]
//                     [--text TEXT [-i]] PATTERNS ROOT...
// FROM and UNTIL are seconds since 1970, both inclusive; PATTERNS as typed in Named.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "search/FindFilesSearch.h"

namespace {

using namespace quorvane;

class CountingSink : public FindHitSink {
public:
    explicit CountingSink(bool list) : list_(list) {}
    void AddHits(std::vector<FindHit>&& hits) override {
        count_ += hits.size();
        if (!list_) return;
        for (const FindHit& hit : hits) {
            const std::string path = hit.Path();
            std::fwrite(path.data(), 1, path.size(), stdout);
            std::fputc('\n', stdout);
        }
    }
    std::size_t Count() const { return count_; }

private:
    bool list_;
    std::size_t count_ = 0;
};

int Usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--list] [--at-least K|--at-most K] [--modified FROM UNTIL] [--text TEXT [-i]] PATTERNS ROOT...\n",
                 program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    FindRecord record;
    bool list = false;
    int at = 1;
    for (; at < argc && argv[at][0] == '-' && argv[at][1] == '-'; ++at) {
        const std::string option = argv[at];
        const bool hasValue = at + 1 < argc;
        if (option == "--list") {
            list = true;
        } else if ((option == "--at-least" || option == "--at-most") && hasValue) {
            const auto kind = option == "--at-least" ? SizeLimitKind::AtLeast : SizeLimitKind::AtMost;
            record.sizeWindow = SizeWindowOf(kind, std::strtoull(argv[++at], nullptr, 10));
        } else if (option == "--modified" && at + 2 < argc) {
            const FileTime from = FileTimeFromUnix(std::strtoll(argv[at + 1], nullptr, 10), 0);
            const FileTime until = FileTimeFromUnix(std::strtoll(argv[at + 2], nullptr, 10), 0);
            record.dateWindow = FindDateWindow{from, until};
            at += 2;
        } else if (option == "--text" && hasValue) {
            record.text = FindTextConstraint{argv[++at], {true, false, false}};
            if (at + 1 < argc && std::strcmp(argv[at + 1], "-i") == 0) record.text->options.matchCase = false, ++at;
        } else {
            return Usage(argv[0]);
        }
    }
    if (argc - at < 2) return Usage(argv[0]);
    record.patterns = FindPatternList(argv[at++], true);
    for (; at < argc; ++at) record.lookInFolders.emplace_back(argv[at]);
    CountingSink sink(list);
    RunFindFiles(record, sink, {});
    if (!list) std::printf("%zu\n", sink.Count());
    return 0;
}
