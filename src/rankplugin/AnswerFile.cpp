#include "rankplugin/AnswerFile.h"

#include "rankplugin/AnswerLine.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace rankvue {

std::string AnswerFile::PathIn(const char* temporaryFolder) {
    std::string folder = temporaryFolder && *temporaryFolder ? temporaryFolder : "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder + kAnswerFileName;
}

AnswerFile::~AnswerFile() {
    if (descriptor_ >= 0) close(descriptor_);  // releases the lock too
}

bool AnswerFile::Open(const std::atomic<bool>& stopping) {
    descriptor_ = open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (descriptor_ < 0) return false;
    struct stat status {};
    if (fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid()) return false;
    if (!WaitForLock(stopping)) return false;
    return ftruncate(descriptor_, 0) == 0;
}

// Polls rather than blocks, so that a stop is noticed while another query
// holds the file.
bool AnswerFile::WaitForLock(const std::atomic<bool>& stopping) const {
    while (!stopping.load()) {
        if (flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::optional<std::string> AnswerFile::ReadBack() const {
    if (descriptor_ < 0 || lseek(descriptor_, 0, SEEK_SET) != 0) return std::nullopt;
    const int reader = dup(descriptor_);
    if (reader < 0) return std::nullopt;
    std::FILE* file = fdopen(reader, "r");
    if (!file) {
        close(reader);
        return std::nullopt;
    }
    std::string line = ReadAnswerLine(file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return line;
}

}  // namespace rankvue
