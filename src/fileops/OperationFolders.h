#pragma once
// The bracket around one file operation: its source and target folder and
// what it did (nothing when it failed or did nothing; a delete records Move).
// Returned by the operation to its caller, which alone needs it.
#include <optional>
#include <string>

#include "shell/FileOperationTypes.h"

namespace quorvane {

struct OperationFolders {
    std::string source;
    std::string target;
    std::optional<Transfer> done;
};

}  // namespace quorvane
