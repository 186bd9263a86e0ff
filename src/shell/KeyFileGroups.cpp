#include "shell/KeyFileGroups.h"

#include <sstream>

namespace quorvane {

std::vector<std::string> SplitList(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

Groups ParseGroups(const std::string& text) {
    Groups groups;
    // A NUL byte has no place in a text file; kept, it would cut a value where
    // the system reads it (an Exec line would run another program than it shows).
    if (text.find('\0') != std::string::npos) return groups;
    std::string group, line;
    std::istringstream stream(text);
    while (std::getline(stream, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            group = line.substr(1, line.find(']') == std::string::npos ? std::string::npos : line.find(']') - 1);
            continue;
        }
        std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        while (!key.empty() && key.back() == ' ') key.pop_back();
        while (!value.empty() && value.front() == ' ') value.erase(0, 1);
        groups[group].emplace(key, value);
    }
    return groups;
}

}  // namespace quorvane
