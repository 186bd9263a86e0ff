#pragma once
// Naming rules of copies and moves, as plain path arithmetic on bytes:
// the name a copy gets when it lands beside its original, and whether a
// folder lies within another (whole path components).
#include <string>
#include <string_view>

namespace quorvane {

class CopyNames {
public:
    // "name.ext" → "name (copy).ext" for attempt 1, "name (copy N).ext" for N ≥ 2.
    // Folders and names without an extension (or a leading dot only) take the suffix at the end.
    static std::string CollisionName(std::string_view name, int attempt, bool isFolder);
    // stem + tail, the stem cut where a character starts so that the whole fits in a name's 255 bytes.
    static std::string FitToNameLength(std::string_view stem, std::string_view tail);
    // true when path equals folder or lies below it: "/a/b" is within "/a" but not within "/a/bc" or "/a/b/../c"
    static bool IsWithin(std::string_view path, std::string_view folder);
    static std::string BaseName(std::string_view path);
    static std::string ParentOf(std::string_view path);
    static std::string Join(std::string_view folder, std::string_view name);
    // Drops trailing slashes (not the root's).
    static std::string WithoutTrailingSlash(std::string_view path);
    // A hidden name, unique to this process and serial, under which a replacement is made
    // beside the item called name before it is renamed over it; short enough for any name.
    static std::string TemporaryName(std::string_view name, unsigned serial);
};

}  // namespace quorvane
