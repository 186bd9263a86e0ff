/*
 * Checks the mount helpers three ways: against handwritten mountinfo-style tables, against a
 * sysfs-like tree built under the test root, and against the running machine. IsWithin and DriveOf
 * are tested as pure path functions. MountTableParser turns table text into entries, with one
 * field per column. DrivesFromMountInfo filters those entries, finds labels and removable flags
 * through the DeviceFolders the fixture sets, and marks each drive as network, removable or
 * optical. Fixture tests create the links and flag files before the call that reads them. The last
 * test runs Mounts::Drives, DriveOf and FreeSpace on the real system.
 */
#include "shell/Mounts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "TemporaryHome.h"
#include "shell/MountTableParser.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Prefixes match only by whole path components, so /a/bc is not within /a/b. Trailing and repeated
// slashes are ignored. An empty or relative path is never within anything, not even /.
TEST(MountsIsWithin, ComparesWholeComponents) {
    struct Case {
        const char* path;
        const char* folder;
        bool within;
    };
    const Case cases[] = {
        {"/a/b", "/a", true},      {"/a/b", "/a/b", true},     {"/a/b/", "/a/b", true},  {"/a/b", "/a/b///", true},
        {"/a/bc", "/a/b", false},  {"/a/b", "/a/bc", false},   {"/a", "/a/b", false},    {"/a", "/", true},
        {"/", "/", true},          {"//a//b", "/a", true},     {"/ab", "/a", false},     {"/x/y/z", "/x/y", true},
        {"", "/", false},          {"/a", "", false},          {"relative", "/", false},
    };
    // The streamed pair names the failing case in the test output.
    for (const Case& c : cases) EXPECT_EQ(Mounts::IsWithin(c.path, c.folder), c.within) << c.path << " in " << c.folder;
}

TEST(MountTableParser, ReadsFieldsUndoesEscapesAndSkipsMalformedLines) {
    // Lines follow the mountinfo layout: ID, parent, major:minor, root, mount point, options,
    // optional tags, a lone dash, then type, source and super options. The garbage line has no
    // dash, and the last line stops at the type. Both are dropped, so three entries remain.
    const std::string text =
        "28 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
        "garbage line\n"
        "90 28 8:17 / /media/u/My\\040Stick rw shared:5 master:2 - vfat /dev/sdb1 rw\n"
        "91 28 0:50 /sub /srv/back\\134slash rw - fuse.sshfs u@host:/home rw\n"
        "92 28 0:51 / /nothing-after-separator rw - ext4\n"
        "\n";
    std::vector<MountTableEntry> entries = MountTableParser::Parse(text);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].mountPoint, "/");
    EXPECT_EQ(entries[0].fileSystemType, "ext4");
    EXPECT_EQ(entries[0].source, "/dev/vda");
    EXPECT_EQ(entries[0].deviceNumber, "254:0");
    // In the table, \040 is the octal escape of a space, and it is undone in the mount point.
    EXPECT_EQ(entries[1].mountPoint, "/media/u/My Stick");
    EXPECT_EQ(entries[1].fileSystemType, "vfat");
    EXPECT_EQ(entries[1].source, "/dev/sdb1");
    EXPECT_EQ(entries[2].root, "/sub");
    // \134 is the octal escape of a backslash, so a single backslash remains.
    EXPECT_EQ(entries[2].mountPoint, "/srv/back\\slash");
    EXPECT_EQ(entries[2].fileSystemType, "fuse.sshfs");
    // Only complete three-digit octal escapes are undone: \011 and \012 become tab and newline,
    // while \9 and a trailing lone backslash are kept as written.
    EXPECT_EQ(MountTableParser::Unescape("a\\011b\\012c\\9\\"), "a\tb\nc\\9\\");
}

class MountsFixture : public ::testing::Test {
protected:
    // Points the label links and the block-device folder at empty folders under the test root, and
    // each test adds only the entries it needs.
    void SetUp() override {
        root_ = testing_support::CurrentTestRoot();
        folders_.byLabel = root_ + "/by-label";
        folders_.blockDevices = root_ + "/sys/dev/block";
        fs::create_directories(folders_.byLabel);
        fs::create_directories(folders_.blockDevices);
    }
    // Creates missing parent folders first, because ofstream does not. The temporary stream is
    // flushed and closed at the end of the statement.
    void WriteFile(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << text;
    }
    // Returns null when no drive has that mount point, so callers assert before dereferencing.
    const Mount* Find(const std::vector<Mount>& drives, const std::string& mountPoint) {
        auto found = std::find_if(drives.begin(), drives.end(), [&](const Mount& m) { return m.mountPoint == mountPoint; });
        return found == drives.end() ? nullptr : &*found;
    }
    std::vector<std::string> MountPoints(const std::vector<Mount>& drives) {
        std::vector<std::string> points;
        for (const Mount& drive : drives) points.push_back(drive.mountPoint);
        return points;
    }
    std::string root_;
    Mounts::DeviceFolders folders_;
};

TEST_F(MountsFixture, DrivesLeaveOutPseudoFileSystemsAndKeepTableOrder) {
    // Only /, /tmp, /home and the vfat stick should survive. proc, sysfs, devtmpfs, cgroup2,
    // binfmt_misc, autofs, squashfs and the gvfs fuse mount are left out, as are tmpfs at /dev/shm
    // and under /run. tmpfs at /tmp stays, and so does the overlay root.
    const std::string text =
        "22 28 0:21 / /proc rw - proc proc rw\n"
        "23 28 0:22 / /sys rw - sysfs sysfs rw\n"
        "24 28 0:6 / /dev rw - devtmpfs devtmpfs rw\n"
        "26 24 0:24 / /dev/shm rw - tmpfs tmpfs rw\n"
        "28 1 0:40 / / rw - overlay overlay rw\n"
        "32 23 0:29 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
        "40 28 0:30 / /run rw - tmpfs tmpfs rw\n"
        "41 40 0:31 / /run/user/1000 rw - tmpfs tmpfs rw\n"
        "42 28 0:32 / /tmp rw - tmpfs tmpfs rw\n"
        "43 28 8:2 / /home rw - ext4 /dev/nonexistent-disk2 rw\n"
        "44 28 0:33 / /proc/sys/fs/binfmt_misc rw - binfmt_misc binfmt_misc rw\n"
        "45 28 0:34 / /mnt/auto rw - autofs systemd-1 rw\n"
        "46 28 7:1 / /snap/core/1 ro - squashfs /dev/loop1 ro\n"
        "47 41 0:35 / /run/user/1000/gvfs rw - fuse.gvfsd-fuse gvfsd-fuse rw\n"
        "48 28 8:17 / /run/media/u/STICK rw - vfat /dev/nonexistent-sdb1 rw\n";
    std::vector<Mount> drives = Mounts::DrivesFromMountInfo(text, folders_);
    // The order follows the table, not sorting: /tmp comes before /home because it appears first.
    EXPECT_EQ(MountPoints(drives), (std::vector<std::string>{"/", "/tmp", "/home", "/run/media/u/STICK"}));
}

TEST_F(MountsFixture, ClassifiesNetworkRemovableAndOpticalDrives) {
    // sdb is a removable disk; its partition sdb1 (8:17) finds the flag in the disk's folder.
    WriteFile(root_ + "/sys/block/sdb/removable", "1\n");
    // sda's flag is 0, so the root partition 8:1 stays non-removable even though its link exists.
    WriteFile(root_ + "/sys/block/sda/removable", "0\n");
    fs::create_directories(root_ + "/sys/block/sdb/sdb1");
    fs::create_directories(root_ + "/sys/block/sda/sda1");
    // The relative targets resolve from root_/sys/dev/block, two levels up and then into block, so
    // 8:17 reaches root_/sys/block/sdb/sdb1.
    fs::create_directory_symlink("../../block/sdb/sdb1", folders_.blockDevices + "/8:17");
    fs::create_directory_symlink("../../block/sda/sda1", folders_.blockDevices + "/8:1");
    // cifs, nfs4 and fuse.sshfs count as network, and iso9660 counts as optical. The exfat card
    // under /media is expected to be removable although no block-device link exists for 0:53.
    const std::string text =
        "1 0 8:1 / / rw - ext4 /dev/nonexistent-sda1 rw\n"
        "2 1 8:17 / /mnt/stick rw - vfat /dev/nonexistent-sdb1 rw\n"
        "3 1 0:50 / /mnt/share rw - cifs //server/share rw\n"
        "4 1 0:51 / /mnt/nfs rw - nfs4 server:/export rw\n"
        "5 1 0:52 / /home/u/remote rw - fuse.sshfs u@host: rw\n"
        "6 1 11:0 / /mnt/cd ro - iso9660 /dev/sr0 ro\n"
        "7 1 0:53 / /media/u/card rw - exfat /dev/nonexistent-mmc rw\n";
    std::vector<Mount> drives = Mounts::DrivesFromMountInfo(text, folders_);
    ASSERT_EQ(drives.size(), 7u);
    struct Expected {
        const char* mountPoint;
        bool network, removable, optical;
    };
    const Expected expected[] = {
        {"/", false, false, false},           {"/mnt/stick", false, true, false},   {"/mnt/share", true, false, false},
        {"/mnt/nfs", true, false, false},     {"/home/u/remote", true, false, false}, {"/mnt/cd", false, false, true},
        {"/media/u/card", false, true, false},
    };
    for (const Expected& e : expected) {
        const Mount* drive = Find(drives, e.mountPoint);
        ASSERT_NE(drive, nullptr) << e.mountPoint;
        EXPECT_EQ(drive->network, e.network) << e.mountPoint;
        EXPECT_EQ(drive->removable, e.removable) << e.mountPoint;
        EXPECT_EQ(drive->optical, e.optical) << e.mountPoint;
    }
    // For a network mount the device is the source field as written, not a /dev path.
    EXPECT_EQ(Find(drives, "/mnt/share")->device, "//server/share");
    EXPECT_EQ(Find(drives, "/mnt/nfs")->fileSystemType, "nfs4");
}

TEST_F(MountsFixture, LabelsComeFromTheLabelLinksElseUntitled) {
    WriteFile(root_ + "/devices/sdc1", "");
    WriteFile(root_ + "/devices/sdc2", "");
    // The link name carries the \x20 escape for a space, which the label lookup undoes. The label
    // matches because the link resolves to the same file as the mount's source.
    fs::create_symlink("../devices/sdc1", folders_.byLabel + "/My\\x20Disk");
    const std::string text = "1 0 8:33 / / rw - ext4 " + root_ + "/devices/sdc1 rw\n" +
                             "2 1 8:34 / /data rw - ext4 " + root_ + "/devices/sdc2 rw\n";
    std::vector<Mount> drives = Mounts::DrivesFromMountInfo(text, folders_);
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].label, "My Disk");
    // sdc2 has no label link, so it gets the fixed Untitled label.
    EXPECT_EQ(drives[1].label, "Untitled");
}

TEST_F(MountsFixture, RootIsAlwaysADriveAndLaterMountsHideEarlierOnes) {
    fs::create_directories(root_ + "/bound-folder");
    WriteFile(root_ + "/bound-file", "x");
    // The table has two mounts at /data, and the later xfs one wins. A bind mount of a file is
    // dropped, while a bind of a folder stays. / is missing from the table yet still comes first.
    const std::string text =
        "1 0 8:1 / /data rw - ext4 /dev/nonexistent-a rw\n"
        "2 0 8:2 / /data rw - xfs /dev/nonexistent-b rw\n"
        "3 0 8:3 /var/x " + root_ + "/bound-file rw - ext4 /dev/nonexistent-c rw\n"
        "4 0 8:3 /var/y " + root_ + "/bound-folder rw - ext4 /dev/nonexistent-c rw\n";
    std::vector<Mount> drives = Mounts::DrivesFromMountInfo(text, folders_);
    EXPECT_EQ(MountPoints(drives), (std::vector<std::string>{"/", "/data", root_ + "/bound-folder"}));
    EXPECT_EQ(Find(drives, "/data")->fileSystemType, "xfs");
    // Even an empty table yields a single root drive.
    EXPECT_EQ(MountPoints(Mounts::DrivesFromMountInfo("", folders_)), std::vector<std::string>{"/"});
}

TEST(MountsDriveOf, PicksTheLongestWholeComponentPrefix) {
    std::vector<Mount> drives(4);
    drives[0].mountPoint = "/";
    drives[1].mountPoint = "/media/u/disk";
    drives[2].mountPoint = "/media/u/disk/inner";
    drives[3].mountPoint = "/home";
    struct Case {
        const char* path;
        const char* drive;
    };
    // The longest mount point that contains the path by whole components wins, so
    // /media/u/disk/inner beats /media/u/disk. /media/u/diskette and /homework fall back to /.
    const Case cases[] = {{"/", "/"},
                          {"/etc/fstab", "/"},
                          {"/media/u/disk", "/media/u/disk"},
                          {"/media/u/disk/a/b", "/media/u/disk"},
                          {"/media/u/disk/inner/x", "/media/u/disk/inner"},
                          {"/media/u/diskette", "/"},
                          {"/home/", "/home"},
                          {"/homework", "/"}};
    for (const Case& c : cases) {
        std::optional<Mount> drive = Mounts::DriveOf(c.path, drives);
        ASSERT_TRUE(drive) << c.path;
        EXPECT_EQ(drive->mountPoint, c.drive) << c.path;
    }
    // A relative path is within no mount, not even /, so no drive is returned.
    EXPECT_FALSE(Mounts::DriveOf("relative/path", drives));
}

// Uses the live mount table, so it checks only what should hold on any machine: / is listed, and
// the temporary root lies on some drive with free space.
TEST(MountsOfThisMachine, RootAndTheTemporaryFolderHaveDrivesAndFreeSpace) {
    std::vector<Mount> drives = Mounts::Drives();
    ASSERT_FALSE(drives.empty());
    EXPECT_TRUE(std::any_of(drives.begin(), drives.end(), [](const Mount& m) { return m.mountPoint == "/"; }));

    std::optional<Mount> rootDrive = Mounts::DriveOf("/");
    ASSERT_TRUE(rootDrive);
    EXPECT_EQ(rootDrive->mountPoint, "/");

    const std::string& temporary = testing_support::CurrentTestRoot();
    std::optional<Mount> temporaryDrive = Mounts::DriveOf(temporary);
    ASSERT_TRUE(temporaryDrive);
    EXPECT_TRUE(Mounts::IsWithin(temporary, temporaryDrive->mountPoint));

    // FreeSpace gives nullopt for a path that does not exist.
    std::optional<std::uint64_t> free = Mounts::FreeSpace(temporary);
    ASSERT_TRUE(free);
    EXPECT_GT(*free, 0u);
    EXPECT_FALSE(Mounts::FreeSpace(temporary + "/no/such/folder"));
}

}  // namespace
}  // namespace quorvane
