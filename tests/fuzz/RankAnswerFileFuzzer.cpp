// The answer file as a query uses it: opened, written with the answer, read
// back; what comes back must be what the line reader makes of the same bytes.
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "FuzzInput.h"
#include "rankplugin/AnswerFile.h"
#include "rankplugin/AnswerLine.h"

namespace {

struct AnswerFolder {
    std::string path = Made();
    ~AnswerFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // In memory where it can be: on a disk file system every truncation of the
    // answer file waits for the disk, and the target would spend its time waiting.
    static std::string Made() {
        char inMemory[] = "/dev/shm/quorvane-fuzz-answer-XXXXXX";
        if (::mkdtemp(inMemory)) return inMemory;
        char folder[] = "/tmp/quorvane-fuzz-answer-XXXXXX";
        if (!::mkdtemp(folder)) std::abort();
        return folder;
    }
};

std::string LineOf(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return {};
    std::string copy(fuzzing::AsText(data, size));
    std::FILE* file = fmemopen(copy.data(), size, "r");
    if (!file) std::abort();
    std::string line = rankvue::ReadAnswerLine(file);
    std::fclose(file);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const AnswerFolder folder;
    static const std::string path = rankvue::AnswerFile::PathIn(folder.path.c_str());
    std::atomic<bool> stopping{false};
    rankvue::AnswerFile answer(path);
    FUZZ_CHECK(answer.Open(stopping));
    for (std::size_t written = 0; written < size;) {
        ssize_t count = ::write(answer.Descriptor(), data + written, size - written);
        FUZZ_CHECK(count > 0);
        written += static_cast<std::size_t>(count);
    }
    std::optional<std::string> line = answer.ReadBack();
    FUZZ_CHECK(line && *line == LineOf(data, size));
    return 0;
}
