#pragma once
// Where the running program file lives, and whether a file is there: the
// help texts are looked up beside it.
#include <optional>
#include <string>

namespace quorvane {

// The folder of the running program file; empty when the system does not say.
std::string ProgramFolder();
// path names a regular file (links followed).
bool IsRegularFilePath(const std::string& path);
// The program's path: as given when it holds a "/", else the first executable match on PATH.
std::optional<std::string> LocateProgram(const std::string& program);

}  // namespace quorvane
