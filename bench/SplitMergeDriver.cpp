// Splits a file into chunks beside it and merges the chunks back, as the
// Split file and Merge files commands do, for timing beside split and cat:
//   split_merge_driver FILE KBYTES TARGET
// Existing chunks are overwritten without a question; any failure ends the run.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "SilentUserPort.h"
#include "fileops/FileMerger.h"
#include "fileops/FileSplitter.h"
#include "shell/RegularFile.h"

namespace {

class OverwritingPort : public SilentUserPort {
public:
    quorvane::Answer Ask(const quorvane::Question&) override { return quorvane::Answer::YesToAll; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: split_merge_driver FILE KBYTES TARGET\n");
        return 2;
    }
    using quorvane::FileSplitter;
    const std::string file = argv[1];
    const std::uint64_t chunkBytes = std::strtoull(argv[2], nullptr, 10) * 1024;
    const quorvane::RegularFile source = quorvane::OpenRegularFile(file, quorvane::FinalLink::Follow);
    if (!source.IsOpen() || chunkBytes == 0) return std::perror(argv[1]), 1;
    OverwritingPort port;
    if (!FileSplitter(port).Split(file, chunkBytes)) return std::fputs(FileSplitter::kFailed, stderr), 1;
    const std::uint64_t count = FileSplitter::ChunkCount(source.Size(), chunkBytes);
    std::vector<std::string> chunks;
    for (std::uint64_t index = 0; index < count; ++index)
        chunks.push_back(FileSplitter::ChunkName(file, index, FileSplitter::DigitCount(count)));
    if (quorvane::FileMerger(port).Merge(chunks, argv[3]) != quorvane::FileMerger::Outcome::Merged)
        return std::fputs(quorvane::FileMerger::kFailed, stderr), 1;
    return 0;
}
