// The test program's own renameat2 takes the place of the C library's for
// every caller linked into it (the code under test needs no hook for it);
// it goes to the kernel directly unless a refusal is in force.
#include "RenameFaults.h"

#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<int> refusing{0};
std::atomic<int> refusals{0};

}  // namespace

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) noexcept {
    if ((flags & RENAME_NOREPLACE) != 0 && refusing.load() > 0) {
        ++refusals;
        errno = EINVAL;
        return -1;
    }
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

namespace testing_support {

NoReplaceRenameRefused::NoReplaceRenameRefused() { ++refusing; }
NoReplaceRenameRefused::~NoReplaceRenameRefused() { --refusing; }
int NoReplaceRenameRefused::Refusals() { return refusals.load(); }

}  // namespace testing_support
