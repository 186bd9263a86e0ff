#include "shell/SteppedCopier.h"

#include "shell/RegularFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace quorvane {

namespace {

// The errors by which copy_file_range says it cannot copy between these two files.
bool KernelCopyUnsupported(int error) {
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EBADF ||
           error == ETXTBSY;
}

}  // namespace

std::int64_t SteppedCopier::Step(int in, int out, std::size_t limit) {
    limit = std::min(limit, kStepBytes);
    while (inKernel_) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, limit, 0);
        if (copied > 0) return copied;
        // Some files (in /proc, say) answer 0 here though a read finds bytes: a read decides the end.
        if (copied == 0) break;
        if (errno == EINTR) continue;
        if (!KernelCopyUnsupported(errno)) return -errno;
        inKernel_ = false;
    }
    return BufferedStep(in, out, limit);
}

std::int64_t SteppedCopier::BufferedStep(int in, int out, std::size_t limit) {
    if (!buffer_) buffer_ = std::make_unique<char[]>(kStepBytes);
    ssize_t got;
    do {
        got = ::read(in, buffer_.get(), limit);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return got < 0 ? -errno : 0;
    const int error = WriteAll(out, std::string_view(buffer_.get(), std::size_t(got)));
    return error != 0 ? -error : got;
}

}  // namespace quorvane
