#pragma once
// Archives browsed as folders: a location through an archive file
// ("/home/u/src.zip/docs") binds to the folder inside it, and the archive
// file's own path to its top. Items carry the sizes, times and modes of their
// headers and are listed in archive order; each item's location is the path
// through the archive. Read-only: items can be copied out, nothing else.
#include <memory>
#include <optional>
#include <string>

#include "shell/ArchiveListing.h"
#include "shell/Namespace.h"

namespace quorvane {

// A location split where it passes through an archive file.
struct ArchiveLocation {
    std::string archivePath;  // the archive file
    std::string memberPath;   // inside it, "" for its top
};

// Where the longest existing prefix of location is a regular file: that file and the rest.
// nullopt for locations that do not pass through a file.
std::optional<ArchiveLocation> SplitArchiveLocation(const std::string& location);
// archivePath joined with memberPath.
std::string JoinArchiveLocation(const std::string& archivePath, const std::string& memberPath);

class ArchiveFolderProvider : public NamespaceProvider {
public:
    bool Handles(const std::string& location) const override;
    std::optional<ShellFolder> Bind(const std::string& location) override;
    EnumerateResult Enumerate(const ShellFolder& folder, std::uint32_t enumFlags,
                              const std::function<void(ShellItem&&)>& sink) override;

    // Whether path is an archive file that opens as a folder.
    static bool IsArchiveFile(const std::string& path);
    // For a location inside an archive: whether it names a folder (true) or another item
    // (false); nullopt when it names nothing inside an archive.
    static std::optional<bool> MemberIsFolder(const std::string& location);
    // What went wrong reading the archive a location passes through, as the user is told
    // ("" when nothing did): a damaged or cut-short archive, or members left out.
    static std::string ProblemOf(const std::string& location);
};

}  // namespace quorvane
