#include "fileops/TargetFolderCheck.h"

#include <sys/stat.h>

#include <vector>

#include "shell/FileSystemFolderProvider.h"

namespace quorvane {

std::string TargetFolderCheck::Trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    std::size_t last = text.find_last_not_of(" \t");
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

std::optional<std::string> TargetFolderCheck::ResolveFolder(const std::string& text, const std::string& baseFolder,
                                                            const std::string& home) {
    std::string path;
    if (text == "~")
        path = home;
    else if (text.rfind("~/", 0) == 0)
        path = home + text.substr(1);
    else if (!text.empty() && text[0] == '/')
        path = text;
    else if (!baseFolder.empty() && baseFolder[0] == '/')
        path = baseFolder + "/" + text;
    else
        return std::nullopt;
    path = NormalizePath(path);
    struct stat status;
    if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
    return path;
}

}  // namespace quorvane
