#pragma once
// One file operation (copy, move, trash, delete, purge or restore of a list
// of items) as a job: Run does it on the calling thread, item by item, asking
// its listener about existing targets and errors; Cancel (any thread) stops
// it at the next chunk or item, after removing the partial file it was
// writing. The view runs it on a worker thread behind a progress dialog
// (FileOperationDialog); tests run it directly with a scripted listener.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/FileOperationTypes.h"
#include "shell/OperationControl.h"
#include "shell/TrashOperations.h"

namespace quorvane {

class FileOperationJob : public OperationControl {
public:
    FileOperationJob(FileOperationRequest request, FileOperationListener& listener);

    FileOperationResult Run();
    void Cancel() { cancelled_.store(true); }

    const FileOperationRequest& Request() const { return request_; }

    bool Cancelled() const override { return cancelled_.load(std::memory_order_relaxed); }
    OverwriteDecision DecideOverwrite(const OverwriteQuestion& question) override;
    ErrorDecision DecideAboutError(const OperationError& error) override;
    void BytesDone(std::uint64_t bytes, const std::string& path) override;

private:
    StepOutcome RunItem(std::size_t index, std::string& arrivedPath);
    // Copying out of an archive takes one pass over it for all the sources.
    FileOperationResult RunExtraction();
    void LeaveOutOfTotal(std::uint64_t expected, std::uint64_t carried);
    StepOutcome CopyItem(const std::string& source, const std::string& name, std::string& arrivedPath);
    StepOutcome MoveItem(const std::string& source, const std::string& name, std::string& arrivedPath);
    // The target path a copy takes: a new name when it would land on itself or renaming is asked for.
    std::string CopyTargetPath(const std::string& source, const std::string& name, bool isFolder);

    FileOperationRequest request_;
    FileOperationListener& listener_;
    std::atomic<bool> cancelled_{false};
    bool overwriteAll_ = false;
    bool skipAll_ = false;
    OperationProgress progress_;
    std::vector<std::uint64_t> sourceBytes_;  // measured before a copy or move; empty: not known
    TrashOperations trash_{*this};  // one for the job: it remembers the trash of each file system
};

}  // namespace quorvane
