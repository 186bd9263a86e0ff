#pragma once
// Helpers of the file-operation tests: a listener that answers from a script
// and can cancel the job after some bytes, and small file-making helpers.
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "fileops/FileOperationRunner.h"
#include "shell/FileOperationJob.h"

namespace quorvane::testing {

class ScriptedListener : public FileOperationListener {
public:
    OperationAnswer AskOverwrite(const OverwriteQuestion& question) override {
        overwriteQuestions.push_back(question);
        return Next();
    }
    OperationAnswer AskAboutError(const OperationError& error) override {
        errors.push_back(error);
        if (onError) onError();
        return Next();
    }
    void Progress(const OperationProgress& progress) override {
        if (cancelAfterBytes && job && progress.bytesDone >= cancelAfterBytes) job->Cancel();
        if (onProgress) onProgress(progress);
        lastProgress = progress;
    }

    std::deque<OperationAnswer> answers;  // Cancel when empty
    std::vector<OverwriteQuestion> overwriteQuestions;
    std::vector<OperationError> errors;
    OperationProgress lastProgress;
    FileOperationJob* job = nullptr;
    std::uint64_t cancelAfterBytes = 0;  // 0: never
    std::function<void()> onError;       // runs before an error is answered
    std::function<void(const OperationProgress&)> onProgress;

private:
    OperationAnswer Next() {
        if (answers.empty()) return OperationAnswer::Cancel;
        OperationAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

inline FileOperationResult RunJob(FileOperationRequest request, ScriptedListener& listener) {
    FileOperationJob job(std::move(request), listener);
    listener.job = &job;
    FileOperationResult result = job.Run();
    listener.job = nullptr;
    return result;
}

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
bool Exists(const std::string& path);
void MakeFolder(const std::string& path);
// Names in a folder, sorted.
std::vector<std::string> NamesIn(const std::string& folder);
// A folder on another file system than TMPDIR (a tmpfs under /dev/shm), or "" when there is none.
std::string OtherFileSystemFolder();
void RemoveTree(const std::string& path);
// A file in the home trash under trashName, recorded as deleted from originalPath; returns its path in files/.
std::string PlantTrashed(const std::string& trashName, const std::string& originalPath, const std::string& contents);

// A file system mounted for one test (needs root; Mounted() is false where mounting is refused),
// unmounted when the test ends: a fresh tmpfs, or a bind mount of another folder.
class TestMount {
public:
    static TestMount Tmpfs(const std::string& at);
    static TestMount Bind(const std::string& folder, const std::string& at);
    TestMount(TestMount&& other) noexcept : at_(std::move(other.at_)) { other.at_.clear(); }
    TestMount& operator=(TestMount&&) = delete;
    ~TestMount();
    bool Mounted() const { return !at_.empty(); }

private:
    explicit TestMount(std::string at) : at_(std::move(at)) {}
    std::string at_;  // empty: nothing mounted
};

// Runs each job on the test thread with a scripted listener and keeps the requests.
class RecordingRunner : public FileOperationRunner {
public:
    FileOperationResult Run(const FileOperationRequest& request) override {
        requests.push_back(request);
        return RunJob(request, listener);
    }
    ScriptedListener listener;
    std::vector<FileOperationRequest> requests;
};

}  // namespace quorvane::testing
