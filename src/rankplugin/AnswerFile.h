#pragma once
// The answer file "twrank.dat" in the temporary folder: each query's raw
// answer replaces the previous one and is read back at once. The file is
// opened without following a symbolic link and only when it is a regular
// file of this user, since the temporary folder may be shared; an exclusive
// lock keeps the queries of several bands (and processes) from mixing
// their answers.
#include <atomic>
#include <optional>
#include <string>

namespace rankvue {

inline constexpr const char* kAnswerFileName = "twrank.dat";

class AnswerFile {
public:
    // The answer file in the folder TMPDIR names (value may be null), else /tmp.
    static std::string PathIn(const char* temporaryFolder);

    explicit AnswerFile(std::string path) : path_(std::move(path)) {}
    ~AnswerFile();
    AnswerFile(const AnswerFile&) = delete;
    AnswerFile& operator=(const AnswerFile&) = delete;

    // Opens and empties the file once no other query holds it. False when
    // it cannot be opened safely or the engine stops while waiting.
    bool Open(const std::atomic<bool>& stopping);
    int Descriptor() const { return descriptor_; }
    // The meaningful line of what was written; nullopt when unreadable.
    std::optional<std::string> ReadBack() const;

private:
    bool WaitForLock(const std::atomic<bool>& stopping) const;

    std::string path_;
    int descriptor_ = -1;
};

}  // namespace rankvue
