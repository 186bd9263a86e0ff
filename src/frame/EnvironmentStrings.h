#pragma once
// %NAME% references to environment variables in typed texts.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The variables of this process.
std::optional<std::string> ProcessEnvironment(const std::string& name);

// True when the text holds a "%" and a second one after it.
bool HasPercentPair(std::string_view text);

// Replaces each %NAME% of a defined variable by its value. An unknown or
// empty name and a lone "%" stay as written; the closing "%" of an unknown
// name may open the next reference. In a command line (commandLine set) a
// "%" inside single quotes is text, as everything else there is, so that a
// quoted file name is never changed.
std::string ExpandEnvironmentStrings(std::string_view text, bool commandLine,
                                     const EnvironmentLookup& lookup = ProcessEnvironment);

}  // namespace quorvane
