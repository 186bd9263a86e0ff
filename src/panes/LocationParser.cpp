/*
 * Parse trims the text, splits a last element holding "*" or "?" off as a filter, then gives the
 * rest to ParseAbsolute and, when that declines, to ParseRelative. Both record what they find by
 * or-ing locflags into the same ParsedLocation, so HasFilter set by Parse is still seen when
 * ParseRelative checks for a file. KindOf is the one test of existence, and the only one that
 * looks inside archives. Parse finally drops the location of anything marked Invalid.
 */
#include "panes/LocationParser.h"

#include <sys/stat.h>

#include <cerrno>

#include "shell/ArchiveFolderProvider.h"
#include "shell/FileSystemFolderProvider.h"

namespace quorvane {
namespace {

enum class Kind { Missing, Folder, File };

// A path through an archive file names the folder or item inside it.
Kind KindOf(const std::string& path) {
    // A successful stat settles it. ENOTDIR means some leading component is not a directory, such
    // as an archive file, so the archive provider is asked whether the rest names a member. Any
    // other failure counts as missing.
    struct stat status;
    if (::stat(path.c_str(), &status) == 0) return S_ISDIR(status.st_mode) ? Kind::Folder : Kind::File;
    if (errno != ENOTDIR) return Kind::Missing;
    std::optional<bool> member = ArchiveFolderProvider::MemberIsFolder(path);
    if (!member) return Kind::Missing;
    return *member ? Kind::Folder : Kind::File;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "computer:", "trash:": a scheme of two or more characters before the first colon and no "/" before it.
bool LooksVirtual(const std::string& text) {
    // "trash:" has its colon at 5, a letter first and no "/", so it passes. "C:" fails on colon <
    // 2, which leaves drive texts to ParseRelative, and "a/b:c" fails because its "/" comes first.
    std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon < 2 || !IsLetter(text[0])) return false;
    return text.find('/') > colon;
}

// "C:" and "C:docs" match; "computer:" does not, because its second character is not a colon.
bool IsDriveText(const std::string& text) { return text.size() >= 2 && IsLetter(text[0]) && text[1] == ':'; }

}  // namespace

LocationParser::LocationParser(Namespace& shellNamespace, const DriveFolders& drives, std::string home)
    : namespace_(shellNamespace), drives_(drives), home_(std::move(home)) {}

std::string LocationParser::Trimmed(const std::string& text) {
    // Example: "  a b\t" gives first 2 and last 4, so the result is "a b"; a text of blanks alone
    // gives "".
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

ParsedLocation LocationParser::Parse(const std::string& rawText, const std::string& currentFolder) const {
    ParsedLocation parsed;
    std::string text = Trimmed(rawText);
    if (text.empty()) {
        // An empty text names no location and counts as a folder.
        parsed.flags = locflags::Empty | locflags::IsFolder;
        return parsed;
    }
    if (text.find_first_of("*?") != std::string::npos) {
        std::size_t slash = text.rfind('/');
        std::string folder = slash == std::string::npos ? "" : text.substr(0, slash + 1);
        parsed.filter = text.substr(folder.size());
        if (folder.find_first_of("*?") != std::string::npos) {
            parsed.flags = locflags::Invalid;
            return parsed;
        }
        parsed.flags = locflags::HasFilter;
        if (folder.empty()) {
            parsed.flags |= locflags::Empty;
            return parsed;
        }
        text = folder;
    }
    // ParseAbsolute sets no flags when it declines, so ParseRelative starts from what Parse left,
    // HasFilter included.
    if (!ParseAbsolute(text, parsed)) ParseRelative(text, currentFolder, parsed);
    // An Invalid result never carries a location.
    if (parsed.Has(locflags::Invalid)) parsed.location.reset();
    return parsed;
}

// What the namespace takes as it stands: absolute paths, "~" forms and virtual locations.
bool LocationParser::ParseAbsolute(const std::string& text, ParsedLocation& parsed) const {
    std::string location = text;
    // This is a prefix test: "~/docs" becomes home_ + "/docs", while "~user" is left as typed.
    if (text == "~" || text.rfind("~/", 0) == 0) location = home_ + text.substr(1);
    if (location[0] == '/') {
        // An archive file typed with a "/" after it is entered; without, it is a file in its folder.
        bool asFolder = location.back() == '/';
        // asFolder is taken from the text as typed, before NormalizePath rewrites it.
        location = NormalizePath(location);
        Kind kind = KindOf(location);
        if (kind == Kind::File && asFolder && ArchiveFolderProvider::IsArchiveFile(location)) kind = Kind::Folder;
        // A missing absolute path falls through to ParseRelative, which marks it Invalid.
        if (kind == Kind::Missing) return false;
        parsed.flags |= locflags::Absolute | (kind == Kind::Folder ? locflags::IsFolder : locflags::IsFile);
        parsed.location = location;
        return true;
    }
    if (!LooksVirtual(location)) return false;
    // The stored location is the bound folder's own location, not the text as typed.
    std::optional<ShellFolder> folder = namespace_.Bind(location);
    if (!folder) return false;
    parsed.flags |= locflags::Absolute | locflags::IsFolder;
    parsed.location = folder->location;
    return true;
}

// "C:" and "C:rest": the drive's last folder; "C:/rest": its root.
std::optional<std::string> LocationParser::ResolveDriveText(const std::string& text) const {
    // Example: "C:docs" with a last folder of /mnt/c/work is joined to "docs" under that folder. A
    // base that is not an existing folder yields nothing.
    std::optional<std::string> base = text.size() > 2 && text[2] == '/' ? drives_.Root(text[0]) : drives_.LastFolder(text[0]);
    if (!base || KindOf(*base) != Kind::Folder) return std::nullopt;
    std::string rest = text.substr(2);
    return NormalizePath(rest.empty() ? *base : JoinPath(*base, rest));
}

void LocationParser::ParseRelative(const std::string& text, const std::string& currentFolder, ParsedLocation& parsed) const {
    std::optional<std::string> path;
    if (IsDriveText(text)) {
        path = ResolveDriveText(text);
        // Absolute is set even when resolution fails, so an unresolved drive text comes out as
        // Absolute together with Invalid.
        parsed.flags |= locflags::Absolute;
    } else if (text[0] == '/') {
        path = std::nullopt;  // an absolute path that names nothing
    } else if (!currentFolder.empty()) {
        path = NormalizePath(JoinPath(currentFolder, text));
        parsed.flags |= locflags::Relative;
    }
    Kind kind = path ? KindOf(*path) : Kind::Missing;
    // Here a filter needs a folder in front of it, so a file that has HasFilter is invalid as
    // well.
    if (kind == Kind::Missing || (kind == Kind::File && parsed.Has(locflags::HasFilter))) {
        parsed.flags |= locflags::Invalid;
        return;
    }
    parsed.flags |= kind == Kind::Folder ? locflags::IsFolder : locflags::IsFile;
    parsed.location = *path;
}

}  // namespace quorvane
