#pragma once
// "&Split file": cuts one file into numbered chunk files beside it
// ("<path>.0" ...), asking before it overwrites an existing chunk, with the
// stepped status-bar progress and Esc polled before every read. Chunks written
// before a failure stay. The command (PaneActionsCommands) asks for the size
// and refreshes the pane; this does the cutting.
#include <cstdint>
#include <string>

#include "core/UserPort.h"
#include "shell/SteppedCopier.h"

namespace quorvane {

class FileSplitter {
public:
    static constexpr const char* kNotAFile = "This operation requires a file object";
    static constexpr const char* kSizePrompt = "Split size in K-bytes";
    static constexpr const char* kProgressText = "Splitting... (ESC to abort)";
    static constexpr const char* kFailed = "I/O error or user aborted split.";
    static constexpr const char* kQuestionTitle = "Split File";
    static constexpr int kMinimumKBytes = 1;
    static constexpr int kMaximumKBytes = 1000000000;

    // The split size in K-bytes, kept for the rest of the run (not in the settings).
    static int& RememberedKBytes();

    // fileSize / chunkBytes, plus one for a remainder.
    static std::uint64_t ChunkCount(std::uint64_t fileSize, std::uint64_t chunkBytes);
    static int DigitCount(std::uint64_t number);
    // path + "." + index zero-padded to digits.
    static std::string ChunkName(const std::string& path, std::uint64_t index, int digits);

    explicit FileSplitter(UserPort& port) : port_(port) {}

    // Cuts path into chunks of chunkBytes; true when every chunk was written.
    bool Split(const std::string& path, std::uint64_t chunkBytes);

private:
    bool MayWrite(const std::string& chunk);
    bool CopyChunk(int in, int out, std::uint64_t bytes);

    UserPort& port_;
    bool yesToAll_ = false;
    SteppedCopier copier_;
};

}  // namespace quorvane
