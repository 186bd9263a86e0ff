#pragma once
// Turns a typed location text into a location the namespace can open: an
// absolute path, "~" or "~/..." (home), a path relative to the current
// folder (with "." and ".."), "C:" (the last folder of drive C) and "C:/..."
// (its root), a virtual location such as "computer:", and a last element
// holding "*" or "?" as a filter for the folder before it.
#include <cstdint>
#include <optional>
#include <string>

#include "panes/DriveFolders.h"
#include "shell/Namespace.h"

namespace quorvane {

namespace locflags {
constexpr std::uint32_t Invalid = 1;
constexpr std::uint32_t HasFilter = 2;
constexpr std::uint32_t IsFile = 4;
constexpr std::uint32_t IsFolder = 8;
constexpr std::uint32_t Empty = 16;
constexpr std::uint32_t Relative = 32;
constexpr std::uint32_t Absolute = 64;
}  // namespace locflags

struct ParsedLocation {
    std::uint32_t flags = 0;
    std::optional<std::string> location;  // none: invalid, or a filter for the folder shown
    std::string filter;                   // with HasFilter

    bool Has(std::uint32_t flag) const { return (flags & flag) != 0; }
};

class LocationParser {
public:
    LocationParser(Namespace& shellNamespace, const DriveFolders& drives, std::string home);

    // currentFolder: the file-system folder relative texts start from (empty: none).
    ParsedLocation Parse(const std::string& text, const std::string& currentFolder) const;

    // Blanks and tabs around the text removed.
    static std::string Trimmed(const std::string& text);

private:
    bool ParseAbsolute(const std::string& text, ParsedLocation& parsed) const;
    void ParseRelative(const std::string& text, const std::string& currentFolder, ParsedLocation& parsed) const;
    std::optional<std::string> ResolveDriveText(const std::string& text) const;

    Namespace& namespace_;
    const DriveFolders& drives_;
    std::string home_;
};

}  // namespace quorvane
