#pragma once
// The ini-like key files of the freedesktop specifications (desktop entries,
// mimeapps.list, thumbnailers): groups of raw "key=value" lines.
#include <map>
#include <string>
#include <vector>

namespace quorvane {

// Group name → key → value (raw); the first of a repeated key counts.
using Groups = std::map<std::string, std::map<std::string, std::string>>;

// Nothing for a text holding a NUL byte: no such key file is valid.
Groups ParseGroups(const std::string& text);

// The non-empty parts of a list such as "a;b;" or "/x:/y".
std::vector<std::string> SplitList(const std::string& text, char separator);

}  // namespace quorvane
