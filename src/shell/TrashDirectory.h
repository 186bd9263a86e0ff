#pragma once
// One trash directory of the freedesktop.org Trash specification: files/
// holds the trashed items, info/<name>.trashinfo tells where each came from
// and when. The home trash is $XDG_DATA_HOME/Trash; a drive's top directory
// may hold $top/.Trash/$uid (in a sticky, unlinked .Trash) and $top/.Trash-$uid.
// Reading only: listing, and finding one entry again (for restore and delete).
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/ShellItem.h"

namespace quorvane {

struct TrashEntry {
    std::string name;      // the name in files/ (bytes)
    std::string filePath;  // <trash>/files/<name>
    std::string infoPath;  // <trash>/info/<name>.trashinfo, whether or not it exists
    // Where the item was: absolute, decoded; none without a sound info file.
    std::optional<std::string> originalPath;
    std::string deletionDate;  // "YYYY-MM-DDThh:mm:ss", local time, as written; empty when absent
    FileTime deletionTime = 0;  // the same date; 0 when absent or unreadable
};

// What one .trashinfo file says.
struct TrashInfo {
    std::optional<std::string> originalPath;
    std::string deletionDate;
    FileTime deletionTime = 0;
};

class TrashDirectory {
public:
    // root holds files/ and info/; relative original paths start from topDirectory: the
    // drive's top directory, or $XDG_DATA_HOME for the home trash (empty: only absolute paths).
    TrashDirectory(std::string root, std::string topDirectory);

    // $XDG_DATA_HOME/Trash (~/.local/share/Trash).
    static TrashDirectory Home();
    // The trash directories of this user on one drive that pass the specification's checks.
    static std::vector<TrashDirectory> OnTopDirectory(const std::string& topDirectory, uid_t uid);
    // The home trash first, then those of the local drives; each directory once.
    static std::vector<TrashDirectory> All();

    const std::string& Root() const { return root_; }
    const std::string& TopDirectory() const { return topDirectory_; }
    std::string FilesFolder() const { return root_ + "/files"; }
    std::string InfoFolder() const { return root_ + "/info"; }

    // The entries of files/ in directory order. false when files/ exists but cannot be
    // read completely (a missing files/ is an empty trash).
    bool ReadEntries(std::vector<TrashEntry>& entries) const;
    // The entry named name in files/, with its info when sound.
    TrashEntry EntryNamed(const std::string& name) const;
    // The entry whose file is filePath, when that lies directly in the files/ folder of
    // a trash directory (whose kind its place tells); nullopt otherwise.
    static std::optional<TrashEntry> EntryAt(const std::string& filePath);

    // Reads a .trashinfo text. Paths with "." or ".." components, NUL bytes, or relative
    // paths where no top directory is given count as no path.
    static TrashInfo ParseInfo(std::string_view text, const std::string& topDirectory);
    // "%2F%C3%A9" → the bytes; a "%" without two hex digits stays as it is.
    static std::string PercentDecode(std::string_view text);
    // Local time "YYYY-MM-DDThh:mm:ss" to a file time; 0 when malformed.
    static FileTime ParseDeletionDate(std::string_view text);

private:
    std::string root_;
    std::string topDirectory_;
};

}  // namespace quorvane
