// Removable volumes from a stand-in UDisks2 on a private bus: which file
// systems count as unmounted removable ones, and mounting one.
#include <gtest/gtest.h>

#include "FakeUDisks.h"
#include "PrivateBus.h"
#include "shell/RemovableVolumeProvider.h"
#include "shell/RemovableVolumes.h"
#include "TemporaryHome.h"

#include <filesystem>

using namespace quorvane;
using testing_support::FakeUDisks;
using testing_support::PrivateBus;

namespace {

// Each test gets its own private bus, with FakeUDisks registered on a connection named udisks.
// Clients use separate connections, so their calls cross the bus.
class RemovableVolumesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skips the test when PrivateBus could not start a bus.
        if (!bus.Running()) GTEST_SKIP() << "no dbus-daemon";
        service = bus.Connect(QStringLiteral("udisks"));
        ASSERT_TRUE(fake.Register(service));
    }

    PrivateBus bus;
    // Begins as a connection with an empty name until SetUp assigns the real one.
    QDBusConnection service{QString()};
    FakeUDisks fake;
};

}  // namespace

TEST_F(RemovableVolumesTest, OnlyUnmountedFileSystemsOfRemovableDrivesAreListed) {
    fake.AddDrive(QStringLiteral("stick"), true);
    fake.AddDrive(QStringLiteral("disk"), false);
    // Each file system gets a name, its drive, a label and its mount points. sdb3's single mount
    // point is nine bytes ending in a zero byte, and sdb4 passes true as the fifth argument.
    fake.AddFileSystem(QStringLiteral("sdb1"), QStringLiteral("stick"), QStringLiteral("PHOTOS"), {});
    fake.AddFileSystem(QStringLiteral("sdb2"), QStringLiteral("stick"), QString(), {});
    fake.AddFileSystem(QStringLiteral("sdb3"), QStringLiteral("stick"), QStringLiteral("MOUNTED"), {QByteArray("/media/x\0", 9)});
    fake.AddFileSystem(QStringLiteral("sdb4"), QStringLiteral("stick"), QStringLiteral("HIDDEN"), {}, true);
    fake.AddFileSystem(QStringLiteral("sda1"), QStringLiteral("disk"), QStringLiteral("SYSTEM"), {});
    RemovableVolumes volumes(bus.Connect(QStringLiteral("client")));
    std::vector<RemovableVolume> listed = volumes.Unmounted();
    // Only sdb1 and sdb2 remain: sdb3 is mounted, sdb4 is left out by its flag, and sda1 sits on a
    // non-removable drive. A missing label becomes Untitled.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].device, "/dev/sdb1");
    EXPECT_EQ(listed[0].label, "PHOTOS");
    EXPECT_EQ(listed[0].objectPath, std::string(FakeUDisks::kRoot) + "/block_devices/sdb1");
    EXPECT_EQ(listed[1].device, "/dev/sdb2");
    EXPECT_EQ(listed[1].label, "Untitled");
}

TEST_F(RemovableVolumesTest, MountingGivesTheMountPointOrUDisksMessage) {
    fake.AddDrive(QStringLiteral("stick"), true);
    fake.AddFileSystem(QStringLiteral("sdc1"), QStringLiteral("stick"), QStringLiteral("CARD"), {});
    RemovableVolumes volumes(bus.Connect(QStringLiteral("client")));
    std::vector<RemovableVolume> listed = volumes.Unmounted();
    ASSERT_EQ(listed.size(), 1u);
    std::string error;
    // On success Mount returns the mount point FakeUDisks reports, and FakeUDisks records the
    // object path it was asked to mount.
    EXPECT_EQ(volumes.Mount(listed[0], error), "/media/user/sdc1");
    EXPECT_EQ(fake.mounted, QStringList{QString::fromStdString(listed[0].objectPath)});
    fake.mountError = true;
    // With mountError set, Mount returns nullopt and fills error with the message from UDisks.
    EXPECT_EQ(volumes.Mount(listed[0], error), std::nullopt);
    EXPECT_EQ(error, "Not authorized to mount");
}

TEST_F(RemovableVolumesTest, OpeningTheVolumeOfComputerMountsItAndGivesItsFolder) {
    fake.AddDrive(QStringLiteral("stick"), true);
    fake.AddFileSystem(QStringLiteral("sdd1"), QStringLiteral("stick"), QStringLiteral("CARD"), {});
    std::string media = testing_support::CurrentTestRoot() + "/media";
    std::filesystem::create_directories(media + "/sdd1");
    // mountFolder puts the reported mount point under the test root, where the sdd1 folder already
    // exists.
    fake.mountFolder = QString::fromStdString(media + "/");
    RemovableVolumeProvider provider(std::make_shared<RemovableVolumes>(bus.Connect(QStringLiteral("client"))));
    ShellItem item = RemovableVolumeProvider::ItemForVolume({std::string(FakeUDisks::kRoot) + "/block_devices/sdd1", "/dev/sdd1", "CARD"});
    ASSERT_TRUE(provider.Handles(item.location));
    // Bind mounts the volume and opens the resulting folder as a plain file-system folder, and a
    // failed mount binds nothing.
    std::optional<ShellFolder> folder = provider.Bind(item.location);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->location, media + "/sdd1");
    EXPECT_EQ(folder->Kind(), FolderKind::FileSystemFolder);
    fake.mountError = true;
    EXPECT_FALSE(provider.Bind(item.location)) << "a failed mount opens nothing";
    // A plain path is not a volume location, so the provider does not handle it.
    EXPECT_FALSE(provider.Handles("/media"));
}

TEST(RemovableVolumesWithoutUDisks, NoServiceMeansNoVolumes) {
    PrivateBus bus;
    if (!bus.Running()) GTEST_SKIP() << "no dbus-daemon";
    RemovableVolumes volumes(bus.Connect(QStringLiteral("lonely")));
    // With no UDisks2 service on the bus, listing yields nothing, and Mount fails with a non-empty
    // error.
    EXPECT_TRUE(volumes.Unmounted().empty());
    std::string error;
    EXPECT_EQ(volumes.Mount({"/org/freedesktop/UDisks2/block_devices/sdz1", "/dev/sdz1", "X"}, error), std::nullopt);
    EXPECT_FALSE(error.empty());
}
