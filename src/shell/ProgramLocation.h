#pragma once
// Where the running program file lives, and whether a file is there: the
// help texts are looked up beside it.
#include <string>

namespace quorvane {

// The folder of the running program file; empty when the system does not say.
std::string ProgramFolder();
// path names a regular file (links followed).
bool IsRegularFilePath(const std::string& path);

}  // namespace quorvane
