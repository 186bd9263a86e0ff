#pragma once
// A folder of names that break careless code (line ends, invalid UTF-8, a
// leading "-" or "~", wildcards, quotes, printf fields, 255-byte names, a
// 4,000-byte path, names differing only in case or in Unicode normalisation,
// a name of blanks only, link loops, a FIFO), each regular file with contents
// of its own, an old modified time and a mode of its own; and a snapshot of a
// tree (names as bytes, types, modes, sizes, times, contents, link targets)
// to tell what a command lost or changed.
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

enum class HostileKind { File, Folder, Link, Fifo };

struct HostileEntry {
    std::string name;  // bytes, directly in the hostile folder
    HostileKind kind = HostileKind::File;
};

struct HostileFolder {
    std::string path;
    std::vector<HostileEntry> entries;  // the top-level entries, in the order made
    std::string deepFile;               // the file at the end of the 4,000-byte path, relative to path

    std::vector<std::string> Names() const;
    // The names of the top-level regular files.
    std::vector<std::string> FileNames() const;
};

// Makes path (which must not exist) and fills it. The deep file's full path is
// 4,000 bytes long, within PATH_MAX, so that a folder of the same name length
// elsewhere (a copy's target) holds it too.
HostileFolder MakeHostileFolder(const std::string& path);

// The contents a file of the fixture was made with.
std::string HostileContents(const std::string& name);

struct NodeState {
    char type = '?';  // f file, d folder, l link, p fifo, other: '?'
    mode_t mode = 0;  // permission bits
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;  // files and links only; folders change with their entries
    std::string data;             // a file's contents, a link's target
    bool operator==(const NodeState&) const = default;
};

// Every entry below root (not root itself), by path relative to root, links not followed.
using TreeSnapshot = std::map<std::string, NodeState>;
TreeSnapshot SnapshotTree(const std::string& root);

struct CompareOptions {
    bool times = true;  // compare modified times
    bool modes = true;
};
// What differs, one readable line per path; empty when the trees agree.
std::vector<std::string> TreeDifferences(const TreeSnapshot& expected, const TreeSnapshot& actual,
                                         CompareOptions options = {});
// The entries below the top-level entry name, their paths made relative to root/name itself.
TreeSnapshot SubTree(const TreeSnapshot& snapshot, const std::string& name);
// The snapshot with the top-level entry from (and all below it) renamed to to.
TreeSnapshot Renamed(const TreeSnapshot& snapshot, const std::string& from, const std::string& to);
// The snapshot without the top-level entry name and all below it.
TreeSnapshot Without(const TreeSnapshot& snapshot, const std::string& name);

}  // namespace testing_support
