#pragma once
// Bytes as printable ASCII, every other byte as \xNN: test names and failure
// messages then read the same in every run, whatever the bytes.
#include <cstdio>
#include <string>

namespace testing_support {

inline std::string PrintableBytes(const std::string& bytes) {
    std::string text;
    for (unsigned char byte : bytes) {
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            text += static_cast<char>(byte);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        }
    }
    return text;
}

// A case of a pattern tried on a name as test lists show it.
inline std::string MatchCaseText(const std::string& pattern, const std::string& name, bool matches) {
    return '"' + PrintableBytes(pattern) + "\" with \"" + PrintableBytes(name) + "\": " + (matches ? "match" : "no match");
}

}  // namespace testing_support
