#pragma once
// Reads a small file (kernel tables, sysfs flags, .trashinfo files) whole.
#include <cstddef>
#include <optional>
#include <string>

namespace quorvane {

// nullopt when it is not a regular file, cannot be read, or holds more than limit bytes.
std::optional<std::string> ReadFileContents(const std::string& path, std::size_t limit);

}  // namespace quorvane
