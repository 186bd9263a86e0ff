/*
 * Turns text typed as a location into a TypedLocation. SplitFilterLocation decides whether the
 * last element is a filter, ParsePatterns checks that the filter holds a pattern, and Absolute
 * resolves the folder part against the folder shown and the home folder. Text that cannot be used
 * leaves the result Rejected with empty fields.
 */
#include "panes/TypedLocation.h"

#include "panes/VisualFilter.h"

namespace quorvane {
namespace {

// A colon before any slash, and not first, marks a virtual location: "x:/y" is one, "/a:b" and
// ":x" are not.
bool IsVirtualLocation(const std::string& text) {
    std::size_t colon = text.find(':');
    std::size_t slash = text.find('/');
    return colon != std::string::npos && colon > 0 && (slash == std::string::npos || colon < slash);
}

std::string Trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// An absolute form of a typed folder: "~" expanded, relative ones joined to the folder shown.
std::string Absolute(const std::string& folder, const std::string& current, const std::string& home) {
    if (folder.empty()) return current;
    if (folder == "~") return home;
    if (folder.rfind("~/", 0) == 0) return home + folder.substr(1);
    if (folder[0] == '/' || IsVirtualLocation(folder)) return folder;
    // The current folder "/" is not doubled: current "/" and "src" give "/src".
    return (current == "/" ? "" : current) + "/" + folder;
}

}  // namespace

TypedLocation ParseTypedLocation(const std::string& rawText, const std::string& currentFolderPath, const std::string& home) {
    TypedLocation result;
    std::string text = Trimmed(rawText);
    if (text.empty()) return result;
    FilterLocation split = SplitFilterLocation(text);
    switch (split.kind) {
        case FilterLocation::Kind::Rejected:
            return result;
        case FilterLocation::Kind::NoFilter:
            result.kind = TypedLocation::Kind::Folder;
            result.location = Absolute(text, currentFolderPath, home);
            return result;
        case FilterLocation::Kind::Filter:
            break;
    }
    if (!ParsePatterns(split.filter)) return result;
    result.filter = split.filter;
    // Text such as "*.txt" has no folder part and only filters the folder shown.
    if (split.folder.empty()) {
        result.kind = TypedLocation::Kind::Filter;
        return result;
    }
    result.kind = TypedLocation::Kind::FolderAndFilter;
    result.location = Absolute(split.folder, currentFolderPath, home);
    return result;
}

}  // namespace quorvane
