/*
 * Checks the text typed as a copy or move target, stopping at the first failure: it is trimmed of
 * spaces and tabs, resolved to a folder by the caller's resolver, and for a move compared with the
 * source folder. A failure sets only the message and leaves folder empty. ResolveFolder can act as
 * that resolver once bound to a pane: it parses the text as a location, requires the folder flag,
 * and binds it through the pane's shell namespace.
 */
#include "fileops/TargetFolderCheck.h"

#include "panes/Pane.h"

namespace quorvane {

std::string TargetFolderCheck::Trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    std::size_t last = text.find_last_not_of(" \t");
    // Example: "  ab \t" gives first 2 and last 3, so substr(2, 2) is "ab"; a text of only blanks
    // returned empty above.
    return text.substr(first, last - first + 1);
}

TargetCheck TargetFolderCheck::Check(const std::string& typed, bool isMove, const std::string& sourceFolder,
                                     const Resolver& resolveFolder) {
    TargetCheck check;
    std::string text = Trimmed(typed);
    if (text.empty()) {
        check.message = kEmpty;
        return check;
    }
    std::optional<std::string> folder = resolveFolder(text);
    if (!folder) {
        check.message = kInvalid;
        return check;
    }
    // Names are case-sensitive here: only the very same path is the same folder.
    if (isMove && *folder == sourceFolder) {
        check.message = kSameForMove;
        return check;
    }
    check.folder = *folder;
    return check;
}

std::optional<std::string> TargetFolderCheck::ResolveFolder(Pane& pane, const std::string& text) {
    ParsedLocation parsed = pane.Navigator().ParseLocation(text);
    if (!parsed.location || !parsed.Has(locflags::IsFolder)) return std::nullopt;
    std::optional<ShellFolder> folder = pane.ShellNamespace().Bind(*parsed.location);
    if (!folder) return std::nullopt;
    // A bound folder with no file-system path, such as a virtual one, yields its location string
    // instead.
    return folder->path.empty() ? folder->location : folder->path;
}

}  // namespace quorvane
