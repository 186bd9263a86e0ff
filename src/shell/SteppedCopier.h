#pragma once
// Copies between two open files in steps of at most 64 KiB, so that a long
// copy can poll Esc between steps: in the kernel (copy_file_range) where the
// two files allow it, else through the one buffer of the copier.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace quorvane {

class SteppedCopier {
public:
    static constexpr std::size_t kStepBytes = 65536;

    // Copies up to limit bytes (at most kStepBytes) from in's position to
    // out's, both moving on: the bytes copied, 0 at the end of in, or -errno.
    std::int64_t Step(int in, int out, std::size_t limit);

private:
    std::int64_t BufferedStep(int in, int out, std::size_t limit);

    bool inKernel_ = true;
    std::unique_ptr<char[]> buffer_;
};

}  // namespace quorvane
