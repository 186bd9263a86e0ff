#pragma once
// Reads the kernel's mount table text (/proc/self/mountinfo) into entries,
// with the octal escapes of its fields (\040 for a blank, ...) undone.
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct MountTableEntry {
    std::string deviceNumber;  // "major:minor" of the mounted file system
    std::string root;          // the folder of the file system mounted here ("/" unless a bind mount)
    std::string mountPoint;
    std::string fileSystemType;  // with its subtype: "fuse.sshfs"
    std::string source;          // "/dev/sda1", "server:/export", "tmpfs", ...
};

class MountTableParser {
public:
    // One entry per well-formed line, in the table's order; malformed lines are skipped.
    static std::vector<MountTableEntry> Parse(std::string_view mountInfo);
    // Undoes the kernel's "\ooo" escapes (blank, tab, newline, backslash).
    static std::string Unescape(std::string_view field);
};

}  // namespace quorvane
