#pragma once
// The mounted file systems of this machine as drives: what `computer:` and
// `network:` list, the drive of a folder, and free space.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
    std::string deviceNumber;  // "major:minor" of the file system: equal numbers, same file system
};

class Mounts {
public:
    // Where device facts are looked up; tests point them at folders they made.
    struct DeviceFolders {
        std::string byLabel = "/dev/disk/by-label";
        std::string blockDevices = "/sys/dev/block";
    };

    // The drives in mount-table order, pseudo file systems left out; "/" is always one.
    static std::vector<Mount> Drives();
    // Only the network file systems (nfs, cifs, sshfs, ...).
    static std::vector<Mount> NetworkDrives();
    // The drive holding path: the mount with the longest prefix of whole path components.
    static std::optional<Mount> DriveOf(const std::string& path);
    static std::optional<Mount> DriveOf(const std::string& path, const std::vector<Mount>& drives);
    // Bytes available to the user on the file system of path.
    static std::optional<std::uint64_t> FreeSpace(const std::string& path);
    // Whether path is folder or lies within it (whole components: /a/b is not within /a/bc).
    static bool IsWithin(const std::string& path, const std::string& folder);

    // The drives a mount table text describes (what Drives() does with /proc/self/mountinfo).
    static std::vector<Mount> DrivesFromMountInfo(std::string_view mountInfo, const DeviceFolders& folders);
};

}  // namespace quorvane
