#pragma once
// The members of an archive (any format libarchive reads, recognised by its
// contents) as a tree: each member with its size, mode, times and link target
// from its header, folders that exist only as the prefix of member names
// added where first needed, children of each folder in archive order.
// Member names are kept as stored (bytes); a name that would lead out of the
// folder it is copied into (a ".." component) is left out and counted.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "shell/ShellItem.h"

struct archive;
struct archive_entry;

namespace quorvane {

// Bytes read from an archive file at a time. Small, as bsdtar's: zip readers seek to every
// member's header, and each seek reads one block afresh.
inline constexpr std::size_t kArchiveReadBlock = 10240;

struct ArchiveMember {
    enum class Type : std::uint8_t { File, Folder, SymbolicLink, HardLink, Other };
    std::string path;        // "/"-separated, relative, without "." or ".." components
    std::string linkTarget;  // a symbolic link's target as stored; a hard link's member path
    Type type = Type::File;
    bool implicit = false;   // a folder known only as the prefix of other names
    bool encrypted = false;
    std::uint64_t size = 0;
    std::uint32_t mode = 0;  // permission bits as stored
    ItemTimes times{};       // modified, created, accessed; 0 where the header has none

    bool IsFolder() const { return type == Type::Folder; }
};

struct ArchiveListing {
    bool isArchive = false;          // libarchive recognised the contents
    std::vector<ArchiveMember> members;
    // Members of each folder ("" = the top) as indexes into members, in archive order.
    std::unordered_map<std::string, std::vector<std::uint32_t>> children;
    std::unordered_map<std::string, std::uint32_t> byPath;
    std::size_t unsafeMembers = 0;   // names leading out of the archive's folder: left out
    std::string error;               // why the reading stopped early; empty when read to its end

    const ArchiveMember* Find(const std::string& path) const;
    // "" (the top) and every folder member.
    bool IsFolder(const std::string& path) const;
    // The member and everything below it (the whole archive for "").
    std::vector<const ArchiveMember*> Below(const std::string& path) const;
};

// A stored member name made relative and plain: leading "/", "." and empty
// components go; nullopt for a name with a ".." component or nothing left.
std::optional<std::string> SafeMemberPath(std::string_view stored);
// The name of an entry as stored (bytes), else its UTF-8 form where the locale cannot express it.
std::string StoredPathOf(archive_entry* entry);
// What an entry is; a hard link that carries data of its own is a file.
ArchiveMember::Type MemberTypeOf(archive_entry* entry);
// A reader for every format and filter, without mtree (whose "members" are files of this computer).
archive* NewArchiveReader();
// Whether the opened archive is one of the formats taken as a folder.
bool IsFolderFormat(archive* reader);

ArchiveListing ListArchiveFile(const std::string& path);
// The same from bytes in memory: no file, no cache (the fuzz target's entry).
ArchiveListing ListArchiveMemory(const void* data, std::size_t size);

}  // namespace quorvane
