#pragma once
// The bracket around every file operation: the source and target folder of
// the operation in progress and the code of the last one (0 failed or
// nothing done, 1 copy, 2 move, 4 link; a delete records 2). Program-wide.
#include <string>

namespace quorvane {

struct OperationFolders {
    static constexpr int kNothing = 0;
    static constexpr int kCopy = 1;
    static constexpr int kMove = 2;
    static constexpr int kLink = 4;

    std::string source;
    std::string target;
    int operation = kNothing;

    static OperationFolders& Current();
};

}  // namespace quorvane
