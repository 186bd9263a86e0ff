#pragma once
// The mounted file systems of this machine as drives: what `computer:` and
// `network:` list, the drive of a folder, and free space.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

struct Mount {
    std::string mountPoint;  // the drive's root
    std::string device;
    std::string fileSystemType;
    std::string label;  // from /dev/disk/by-label, else "Untitled"
    bool network = false;
    bool removable = false;
    bool optical = false;
};

class Mounts {
public:
    // The drives in mount-table order, pseudo file systems left out.
    static std::vector<Mount> Drives();
    // Only the network file systems (nfs, cifs, sshfs, ...).
    static std::vector<Mount> NetworkDrives();
    // The drive holding path: the mount with the longest prefix of whole path components.
    static std::optional<Mount> DriveOf(const std::string& path);
    // Bytes available to the user on the file system of path.
    static std::optional<std::uint64_t> FreeSpace(const std::string& path);
    // Whether path lies within folder (whole components: /a/b is not within /a/bc).
    static bool IsWithin(const std::string& path, const std::string& folder);
};

}  // namespace quorvane
