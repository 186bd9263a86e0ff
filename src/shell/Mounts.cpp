/*
 * Turns the kernel's mount table text into the list of drives, and answers which drive holds a
 * path and how much space is free on it. The text is parsed into entries. Only the last mount on
 * each mount point is kept. Pseudo file systems and bind mounts of single files are dropped. Each
 * remaining entry becomes a Mount, labelled through one DeviceLabels built per call. "/" is added
 * in front when the table has none. IsWithin's whole-component prefix test runs through the
 * filtering, the removable check and DriveOf.
 */
#include "shell/Mounts.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "shell/FileContents.h"
#include "shell/MountTableParser.h"

namespace quorvane {
namespace {

// The most bytes handed to ReadFileContents for the mount table: 16 * 1024 * 1024 = 16 MiB.
constexpr std::size_t kMountInfoLimit = 16 * 1024 * 1024;
constexpr const char* kUntitled = "Untitled";

// Kernel interfaces and helpers that hold no user files.
constexpr std::array kPseudoTypes{
    "proc",       "sysfs",       "cgroup",    "cgroup2",  "devpts",         "devtmpfs",    "securityfs",
    "debugfs",    "tracefs",     "mqueue",    "pstore",   "bpf",            "autofs",      "fusectl",
    "configfs",   "hugetlbfs",   "binfmt_misc", "nsfs",   "efivarfs",       "rpc_pipefs",  "selinuxfs",
    "ramfs",      "nfsd",        "rootfs",    "fuse.gvfsd-fuse", "fuse.portal", "fuse.lxcfs", "smackfs",
    "apparmorfs", "xenfs"};

// File systems reached over a network: they can hang, and get no watcher.
constexpr std::array kNetworkTypes{"nfs",       "nfs4",        "cifs",       "smb3",          "smbfs",
                                   "ncpfs",     "afs",         "9p",         "sshfs",         "fuse.sshfs",
                                   "davfs",     "fuse.davfs2", "fuse.rclone", "fuse.s3fs",    "fuse.curlftpfs",
                                   "ceph",      "fuse.ceph",   "glusterfs",  "fuse.glusterfs", "lustre",
                                   "coda",      "fuse.smbnetfs"};

template <std::size_t N>
bool IsOneOf(const std::string& text, const std::array<const char*, N>& list) {
    // Exact, case-sensitive comparison, so a type must be listed exactly as the table writes it
    // ("sshfs" and "fuse.sshfs" are separate items).
    return std::any_of(list.begin(), list.end(), [&](const char* item) { return text == item; });
}

// Trailing slashes off (but "/" stays), repeated slashes made single.
std::string TidyPath(const std::string& path) {
    // Example: "//a//b/" becomes "/a/b/" as each slash after a slash is dropped, then "/a/b" once
    // the trailing one goes. "///" ends as "/" because the loop stops at one character. Empty
    // input stays empty.
    std::string tidy;
    tidy.reserve(path.size());
    for (char c : path)
        if (!(c == '/' && !tidy.empty() && tidy.back() == '/')) tidy += c;
    while (tidy.size() > 1 && tidy.back() == '/') tidy.pop_back();
    return tidy;
}

bool IsPseudo(const MountTableEntry& entry) {
    const std::string& mountPoint = entry.mountPoint;
    const std::string& type = entry.fileSystemType;
    // Checked before the type list, so a root of type "rootfs" or similar is still kept.
    if (mountPoint == "/") return false;  // the root is always a drive (overlay in containers, ...)
    if (IsOneOf(type, kPseudoTypes)) return true;
    // Whole components only: a mount at "/devices" is not caught by "/dev".
    if (Mounts::IsWithin(mountPoint, "/proc") || Mounts::IsWithin(mountPoint, "/sys") ||
        Mounts::IsWithin(mountPoint, "/dev"))
        return true;
    // tmpfs elsewhere, such as "/tmp", stays a drive.
    if (type == "tmpfs" && Mounts::IsWithin(mountPoint, "/run")) return true;  // /run/user/..., /run/lock
    if (type == "squashfs" && Mounts::IsWithin(mountPoint, "/snap")) return true;  // one per installed snap
    return false;
}

// A bind mount of a single file (containers bind /etc/hosts) is no drive.
bool IsFolderMount(const MountTableEntry& entry) {
    // root is the subtree of the file system that is mounted. "/" means the whole file system, so
    // no stat is needed. Otherwise the mount point is stat'ed with links followed, and a failed
    // stat drops the entry too.
    if (entry.root == "/") return true;
    struct stat status;
    return ::stat(entry.mountPoint.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<dev_t> DeviceNumberOf(const std::string& majorMinor) {
    unsigned major = 0, minor = 0;
    char extra = 0;
    // Only exactly "major:minor" gives 2: "8:1" yields makedev(8, 1). "8:1x" scans a third item
    // and gives 3, and "" gives EOF, so both yield nullopt.
    if (std::sscanf(majorMinor.c_str(), "%u:%u%c", &major, &minor, &extra) != 2) return std::nullopt;
    return makedev(major, minor);
}

std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    // Empty when resolution fails, and callers treat empty as no match.
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// udev writes unsafe bytes of a label as "\xNN" ("My\x20Disk").
std::string UnescapeLabel(const std::string& name) {
    std::string label;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A backslash, 'x' and two hex digits become one byte from those digits read in base 16. i
        // += 3 plus the loop's ++i skips all four characters. Anything else, including a malformed
        // escape, is copied as it stands.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && std::isxdigit((unsigned char)name[i + 2]) &&
            std::isxdigit((unsigned char)name[i + 3])) {
            label += char(std::stoi(name.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            label += name[i];
        }
    }
    return label;
}

// Labels of the block devices, found by device number or by device path.
class DeviceLabels {
public:
    // Each entry of the folder is a link named after its label. stat follows it, and a block node
    // is recorded by its device number. realpath records the resolved target path. Either map,
    // both or neither may get the label. A label decoding to the same device or path as an earlier
    // one overwrites it.
    explicit DeviceLabels(const std::string& byLabelFolder) {
        DIR* folder = ::opendir(byLabelFolder.c_str());
        if (!folder) return;  // no labelled devices (containers, no udev)
        while (dirent* entry = ::readdir(folder)) {
            std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            std::string link = byLabelFolder + "/" + name;
            std::string label = UnescapeLabel(name);
            struct stat status;
            if (::stat(link.c_str(), &status) == 0 && S_ISBLK(status.st_mode)) byNumber_[status.st_rdev] = label;
            std::string target = RealPath(link);
            if (!target.empty()) byPath_[target] = label;
        }
        ::closedir(folder);
    }

    // The path is tried first and resolved through realpath, so a source given through another
    // link to the same node still matches. The device number comes second, then kUntitled.
    std::string LabelOf(const MountTableEntry& entry, std::optional<dev_t> blockDevice) const {
        if (!entry.source.empty() && entry.source[0] == '/') {
            auto found = byPath_.find(RealPath(entry.source));
            if (found != byPath_.end()) return found->second;
        }
        if (blockDevice) {
            auto found = byNumber_.find(*blockDevice);
            if (found != byNumber_.end()) return found->second;
        }
        return kUntitled;
    }

private:
    // Device number of the block node a by-label link leads to, mapped to the unescaped label.
    std::map<dev_t, std::string> byNumber_;
    // Resolved target path of a by-label link, mapped to the unescaped label.
    std::map<std::string, std::string> byPath_;
};

// The block device of a local mount: the source's device node, else the table's number
// (btrfs and others show an anonymous number in the table).
std::optional<dev_t> BlockDeviceOf(const MountTableEntry& entry) {
    struct stat status;
    // Only a source under "/dev/" that really is a block node counts. Otherwise the table's number
    // is parsed, which may give nullopt.
    if (entry.source.rfind("/dev/", 0) == 0 && ::stat(entry.source.c_str(), &status) == 0 && S_ISBLK(status.st_mode))
        return status.st_rdev;
    return DeviceNumberOf(entry.deviceNumber);
}

// sysfs keeps the flag on the disk; a partition's folder sits inside its disk's.
bool IsRemovableDevice(const std::string& blockDevicesFolder, dev_t device) {
    // Example: device 8:1 gives "<blockDevices>/8:1/removable", then
    // "<blockDevices>/8:1/../removable".
    std::string folder = blockDevicesFolder + "/" + std::to_string(major(device)) + ":" + std::to_string(minor(device));
    for (const std::string& flagFile : {folder + "/removable", folder + "/../removable"}) {
        // The first file that can be read decides, and the parent's is read only when the device's
        // own cannot be. An empty file or one not starting with '1' means not removable, and
        // neither file readable also means false.
        if (auto flag = ReadFileContents(flagFile, 64)) return !flag->empty() && (*flag)[0] == '1';
    }
    return false;
}

bool IsOptical(const MountTableEntry& entry) {
    if (entry.fileSystemType == "iso9660" || entry.fileSystemType == "udf") return true;
    // By type, or by a source path naming a typical optical drive node.
    return entry.source.rfind("/dev/sr", 0) == 0 || entry.source.rfind("/dev/cdrom", 0) == 0;
}

Mount DriveOfEntry(const MountTableEntry& entry, const DeviceLabels& labels, const Mounts::DeviceFolders& folders) {
    Mount drive;
    drive.mountPoint = entry.mountPoint;
    drive.device = entry.source;
    drive.fileSystemType = entry.fileSystemType;
    drive.deviceNumber = entry.deviceNumber;
    drive.network = IsOneOf(entry.fileSystemType, kNetworkTypes);
    drive.label = kUntitled;
    // Network drives keep removable and optical false and the label kUntitled, since no stat or
    // realpath is run on them.
    if (drive.network) return drive;  // touch nothing of a share: a dead server hangs every look
    std::optional<dev_t> blockDevice = BlockDeviceOf(entry);
    drive.label = labels.LabelOf(entry, blockDevice);
    drive.optical = IsOptical(entry);
    // Under "/media" or "/run/media" counts as removable even without a block device.
    drive.removable = Mounts::IsWithin(entry.mountPoint, "/media") || Mounts::IsWithin(entry.mountPoint, "/run/media") ||
                      (blockDevice && IsRemovableDevice(folders.blockDevices, *blockDevice));
    return drive;
}

// A later mount on the same mount point hides the earlier one.
std::vector<MountTableEntry> VisibleMounts(std::vector<MountTableEntry> entries) {
    std::vector<MountTableEntry> visible;
    for (MountTableEntry& entry : entries) {
        std::erase_if(visible, [&](const MountTableEntry& earlier) { return earlier.mountPoint == entry.mountPoint; });
        visible.push_back(std::move(entry));
    }
    return visible;
}

// Only mountPoint and label are set, and every flag keeps its default of false.
Mount RootDriveStandIn() {
    Mount root;
    root.mountPoint = "/";
    root.label = kUntitled;
    return root;
}

}  // namespace

// Labels are read once and shared by every entry. Network mounts bypass IsFolderMount so that no
// stat reaches a possibly dead server.
std::vector<Mount> Mounts::DrivesFromMountInfo(std::string_view mountInfo, const DeviceFolders& folders) {
    DeviceLabels labels(folders.byLabel);
    std::vector<Mount> drives;
    for (const MountTableEntry& entry : VisibleMounts(MountTableParser::Parse(mountInfo))) {
        if (IsPseudo(entry)) continue;
        bool network = IsOneOf(entry.fileSystemType, kNetworkTypes);
        if (!network && !IsFolderMount(entry)) continue;
        drives.push_back(DriveOfEntry(entry, labels, folders));
    }
    bool hasRoot = std::any_of(drives.begin(), drives.end(), [](const Mount& m) { return m.mountPoint == "/"; });
    if (!hasRoot) drives.insert(drives.begin(), RootDriveStandIn());
    return drives;
}

std::vector<Mount> Mounts::Drives() {
    // An unreadable table is passed on as empty text.
    std::optional<std::string> mountInfo = ReadFileContents("/proc/self/mountinfo", kMountInfoLimit);
    return DrivesFromMountInfo(mountInfo ? *mountInfo : std::string(), DeviceFolders{});
}

std::vector<Mount> Mounts::NetworkDrives() {
    std::vector<Mount> drives = Drives();
    // Filters the full list, so network drives keep their table order.
    std::erase_if(drives, [](const Mount& drive) { return !drive.network; });
    return drives;
}

std::optional<Mount> Mounts::DriveOf(const std::string& path) { return DriveOf(path, Drives()); }

std::optional<Mount> Mounts::DriveOf(const std::string& path, const std::vector<Mount>& drives) {
    // Relative or empty paths have no drive.
    if (path.empty() || path[0] != '/') return std::nullopt;
    const Mount* best = nullptr;
    for (const Mount& drive : drives) {
        if (!IsWithin(path, drive.mountPoint)) continue;
        // The longest tidied mount point wins, and on a tie the first stays. Example: "/home/u/x"
        // against "/" (1) and "/home" (5) gives "/home".
        if (!best || TidyPath(drive.mountPoint).size() > TidyPath(best->mountPoint).size()) best = &drive;
    }
    if (!best) return std::nullopt;
    return *best;
}

std::optional<std::uint64_t> Mounts::FreeSpace(const std::string& path) {
    struct statvfs status;
    int result;
    do {
        // Retried while interrupted by a signal.
        result = ::statvfs(path.c_str(), &status);
    } while (result != 0 && errno == EINTR);
    if (result != 0) return std::nullopt;
    // f_bavail counts the blocks free to unprivileged users in f_frsize units, and f_bsize is used
    // when f_frsize is 0. Example: 1000 × 4096 = 4096000 bytes.
    std::uint64_t unit = status.f_frsize ? status.f_frsize : status.f_bsize;
    return std::uint64_t(status.f_bavail) * unit;
}

bool Mounts::IsWithin(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty()) return false;
    std::string tidyPath = TidyPath(path);
    std::string tidyFolder = TidyPath(folder);
    // Any absolute path lies within "/". tidyPath is not empty here, because a non-empty path
    // never tidies to empty.
    if (tidyFolder == "/") return tidyPath[0] == '/';
    if (tidyPath.compare(0, tidyFolder.size(), tidyFolder) != 0) return false;
    // Example: "/a/bc" against "/a/b" matches the prefix, but the next character is 'c', so the
    // result is false. "/a/b/c" is within because the next character is '/'.
    return tidyPath.size() == tidyFolder.size() || tidyPath[tidyFolder.size()] == '/';
}

}  // namespace quorvane
