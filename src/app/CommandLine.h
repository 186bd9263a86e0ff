#pragma once
// The command line: an optional profile switch (/s:NAME or -S:NAME, the
// first one only) and up to two start folders; further arguments are ignored.
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

inline constexpr const char* kApplicationTitle = "Quorvane ";  // the trailing blank is part of the profile name

struct CommandLine {
    std::string profileSuffix;
    std::optional<std::string> leftFolder;
    std::optional<std::string> rightFolder;

    static CommandLine Parse(const std::vector<std::string>& arguments);
    std::string ProfileName() const { return kApplicationTitle + profileSuffix; }
};

}  // namespace quorvane
