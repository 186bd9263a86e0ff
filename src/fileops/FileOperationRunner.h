#pragma once
// Runs one engine job to its end and returns its result: the progress dialog
// on a worker thread in the program (FileOperationDialog), the calling
// thread with a scripted listener in tests.
#include "shell/FileOperationTypes.h"

namespace quorvane {

class FileOperationRunner {
public:
    virtual ~FileOperationRunner() = default;
    virtual FileOperationResult Run(const FileOperationRequest& request) = 0;
};

}  // namespace quorvane
