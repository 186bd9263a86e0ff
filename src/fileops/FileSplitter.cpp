/*
 * Cuts one file into chunk files named by a zero-padded index. Split opens the source and derives
 * the chunk count and the index width. For each chunk it asks MayWrite whether the name may be
 * written, opens the target together with the source's identity, and copies the chunk with
 * CopyChunk in stepped reads that poll Esc. yesToAll_ carries a YesToAll answer across chunks for
 * the life of the splitter.
 */
#include "fileops/FileSplitter.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "shell/RegularFile.h"
#include "shell/WriteTarget.h"

namespace quorvane {

int& FileSplitter::RememberedKBytes() {
    // A static local: it keeps its value for the rest of the run, and callers change it through
    // the returned reference.
    static int kBytes = 1420;
    return kBytes;
}

std::uint64_t FileSplitter::ChunkCount(std::uint64_t fileSize, std::uint64_t chunkBytes) {
    // Ceiling division: 2500 / 1000 gives 2, plus 1 for the remainder 500, so 3. Split checks
    // chunkBytes > 0 before calling.
    return fileSize / chunkBytes + (fileSize % chunkBytes != 0 ? 1 : 0);
}

int FileSplitter::DigitCount(std::uint64_t number) {
    int digits = 1;
    // 9 gives 1, 10 gives 2, 100 gives 3.
    for (; number >= 10; number /= 10) ++digits;
    return digits;
}

std::string FileSplitter::ChunkName(const std::string& path, std::uint64_t index, int digits) {
    char suffix[32];
    // Index 7 with width 2 gives ".07". The width comes from the count, so the last index always
    // fits.
    std::snprintf(suffix, sizeof suffix, ".%0*llu", digits, static_cast<unsigned long long>(index));
    return path + suffix;
}

bool FileSplitter::Split(const std::string& path, std::uint64_t chunkBytes) {
    port_.BeginStatusProgress(kProgressText);
    RegularFile source = OpenRegularFile(path, FinalLink::Follow);
    // A zero size fails at once, before any chunk is written.
    bool complete = source.IsOpen() && chunkBytes > 0;
    if (complete) {
        // An empty file gives zero chunks, so the loop never runs and the split reports success.
        const std::uint64_t count = ChunkCount(source.Size(), chunkBytes);
        const int digits = DigitCount(count);
        const std::vector<FileIdentity> beingRead{IdentityOf(source.Fd())};
        ProgressAccumulator progress(port_, double(count));
        std::uint64_t left = source.Size();
        for (std::uint64_t index = 0; complete && index < count; ++index) {
            const std::string chunk = ChunkName(path, index, digits);
            int out = -1;
            complete = MayWrite(chunk) && OpenWriteTarget(chunk, beingRead, out) == 0;
            if (!complete) break;
            // Every chunk takes chunkBytes except the last, which takes what is left: 2500 in
            // 1000s gives 1000, 1000 and 500.
            const std::uint64_t bytes = std::min(chunkBytes, left);
            complete = CopyChunk(source.Fd(), out, bytes);
            // The close runs even after a failed copy, and a failed close also fails the split.
            complete = ::close(out) == 0 && complete;
            left -= bytes;
            progress.ItemDone();
        }
    }
    port_.EndStatusProgress();
    return complete;
}

// The overwrite answer of this split: a folder of the chunk's name, or No, fail it.
bool FileSplitter::MayWrite(const std::string& chunk) {
    // Once YesToAll was answered, no later chunk is checked or asked about here.
    if (yesToAll_) return true;
    switch (TargetKindOf(chunk)) {
    case TargetKind::Missing: return true;
    case TargetKind::Folder:
    case TargetKind::Other: return false;
    case TargetKind::File: break;
    }
    const Answer answer = port_.Ask(Question{kQuestionTitle,
                                             chunk + "\n\nA file with this name already exists; overwrite it anyway?",
                                             QuestionIcon::Question,
                                             {Answer::Yes, Answer::YesToAll, Answer::No, Answer::NoToAll},
                                             Answer::No});
    // NoToAll is handled like No: the refusal fails this chunk, and the split stops there.
    yesToAll_ = answer == Answer::YesToAll;
    return answer == Answer::Yes || answer == Answer::YesToAll;
}

// A read that ends before the chunk is complete (the file shrank) fails it.
bool FileSplitter::CopyChunk(int in, int out, std::uint64_t bytes) {
    while (bytes > 0) {
        if (port_.PollEscapeOrQuit()) return false;
        // Each step is capped at the bytes still owed, so a chunk never takes bytes meant for the
        // next one.
        const std::int64_t copied = copier_.Step(in, out, std::size_t(std::min<std::uint64_t>(bytes, SteppedCopier::kStepBytes)));
        // End of file before the chunk is complete, or a copy error, fails it.
        if (copied <= 0) return false;
        bytes -= std::uint64_t(copied);
    }
    return true;
}

}  // namespace quorvane
