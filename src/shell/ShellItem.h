#pragma once
// What the namespace tells about one item and one folder: attributes, names,
// size and the three file times. Plain data shared by the shell layer and the
// pane model.
#include <array>
#include <cstdint>
#include <string>

namespace quorvane {

// 100 ns units since 1601-01-01 UTC; 0 = no time.
using FileTime = std::uint64_t;

// Index into ItemTimes: which of the three times (also the DateKind values).
enum class DateKind : int { Modified = 0, Created = 1, Accessed = 2 };
using ItemTimes = std::array<FileTime, 3>;

// Item and folder attribute bits (the shell's values, so stored masks keep meaning).
namespace attr {
constexpr std::uint32_t CanCopy = 0x00000001;
constexpr std::uint32_t CanMove = 0x00000002;
constexpr std::uint32_t CanLink = 0x00000004;
constexpr std::uint32_t CanRename = 0x00000010;
constexpr std::uint32_t CanDelete = 0x00000020;
constexpr std::uint32_t HasPropertySheet = 0x00000040;
constexpr std::uint32_t DropTarget = 0x00000100;
constexpr std::uint32_t Link = 0x00010000;
constexpr std::uint32_t Share = 0x00020000;
constexpr std::uint32_t Removable = 0x02000000;
constexpr std::uint32_t Browsable = 0x08000000;
constexpr std::uint32_t FileSystemAncestor = 0x10000000;
constexpr std::uint32_t Folder = 0x20000000;
constexpr std::uint32_t FileSystem = 0x40000000;
constexpr std::uint32_t HasSubfolder = 0x80000000;
// What items are asked for, and what folders are asked for.
constexpr std::uint32_t ItemMask = 0x68030177;
constexpr std::uint32_t FolderMask = 0xca000000;
}  // namespace attr

// Enumeration flags: folders, non-folders, hidden items.
namespace enumflags {
constexpr std::uint32_t Folders = 0x20;
constexpr std::uint32_t NonFolders = 0x40;
constexpr std::uint32_t IncludeHidden = 0x80;
constexpr std::uint32_t Pane = Folders | NonFolders;
}  // namespace enumflags

enum class FolderKind { FileSystemFolder, ShellExtensionFolder, SpecialFolder };

struct ShellItem {
    std::string name;         // bytes as stored on disk (file-system items), else the display name
    std::string displayName;  // empty = same as name
    std::string location;     // absolute identity of virtual items; empty for file-system items
    std::uint32_t attributes = 0;
    std::uint64_t size = 0;
    ItemTimes times{};
};

struct ShellFolder {
    std::string location;     // the identity text: a path, or "desktop:", "computer:", "trash:", ...
    std::string path;         // the parsing name; for the desktop its directory
    std::string displayName;  // for titles and messages
    std::uint32_t attributes = 0;

    FolderKind Kind() const {
        if (attributes & attr::FileSystem) return FolderKind::FileSystemFolder;
        if ((attributes & 0x58000000u) == 0x08000000u) return FolderKind::ShellExtensionFolder;
        return FolderKind::SpecialFolder;
    }
};

inline constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600LL;
inline constexpr FileTime kFileTimeTicksPerSecond = 10000000ULL;

// Seconds and nanoseconds since 1970 to the 1601-based 100 ns count.
constexpr FileTime FileTimeFromUnix(std::int64_t seconds, std::uint32_t nanoseconds) {
    if (seconds == 0 && nanoseconds == 0) return 0;
    std::int64_t since1601 = seconds + kSecondsFrom1601To1970;
    if (since1601 < 0) return 0;
    return FileTime(since1601) * kFileTimeTicksPerSecond + nanoseconds / 100;
}

struct UnixTime {
    std::int64_t seconds = 0;  // since 1970
    std::uint32_t nanoseconds = 0;
};

// The 1601-based 100 ns count back to seconds and nanoseconds since 1970.
constexpr UnixTime UnixTimeFromFileTime(FileTime time) {
    return {static_cast<std::int64_t>(time / kFileTimeTicksPerSecond) - kSecondsFrom1601To1970,
            static_cast<std::uint32_t>(time % kFileTimeTicksPerSecond) * 100};
}

}  // namespace quorvane
