#pragma once
// Removes one item for good with everything below it, never following a
// symbolic link (the link goes, its target stays).
#include <string>

#include "shell/OperationControl.h"

namespace quorvane {

class FileTreeRemover {
public:
    explicit FileTreeRemover(OperationControl& control) : control_(control) {}
    StepOutcome Remove(const std::string& path);

private:
    OperationControl& control_;
};

}  // namespace quorvane
