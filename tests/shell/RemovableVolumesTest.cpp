// Removable volumes from a stand-in UDisks2 on a private bus: which file
// systems count as unmounted removable ones, and mounting one.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>

#include "PrivateBus.h"
#include "shell/RemovableVolumes.h"

using namespace quorvane;
using testing_support::PrivateBus;

namespace {

using Interfaces = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, Interfaces>;

constexpr const char* kRoot = "/org/freedesktop/UDisks2";

// Answers GetManagedObjects with its objects and Filesystem.Mount with a mount point (or an error).
class FakeUDisks : public QDBusVirtualObject {
public:
    FakeUDisks() {
        qDBusRegisterMetaType<QList<QByteArray>>();
        qDBusRegisterMetaType<Interfaces>();
        qDBusRegisterMetaType<ManagedObjects>();
    }
    void AddDrive(const QString& name, bool removable) {
        objects[QDBusObjectPath(QString::fromLatin1(kRoot) + "/drives/" + name)]
               [QStringLiteral("org.freedesktop.UDisks2.Drive")] = {{QStringLiteral("Removable"), removable},
                                                                    {QStringLiteral("MediaRemovable"), false}};
    }
    void AddFileSystem(const QString& name, const QString& drive, const QString& label, QList<QByteArray> mountPoints,
                       bool ignore = false) {
        Interfaces& object = objects[QDBusObjectPath(QString::fromLatin1(kRoot) + "/block_devices/" + name)];
        object[QStringLiteral("org.freedesktop.UDisks2.Block")] = {
            {QStringLiteral("Device"), QByteArray("/dev/" + name.toLatin1() + '\0')},
            {QStringLiteral("IdLabel"), label},
            {QStringLiteral("HintIgnore"), ignore},
            {QStringLiteral("Drive"), QVariant::fromValue(QDBusObjectPath(QString::fromLatin1(kRoot) + "/drives/" + drive))}};
        object[QStringLiteral("org.freedesktop.UDisks2.Filesystem")] = {
            {QStringLiteral("MountPoints"), QVariant::fromValue(mountPoints)}};
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("GetManagedObjects")) {
            connection.send(message.createReply(QVariant::fromValue(objects)));
        } else if (message.member() == QLatin1String("Mount")) {
            mounted << message.path();
            if (mountError)
                connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.UDisks2.Error.NotAuthorized"),
                                                         QStringLiteral("Not authorized to mount")));
            else
                connection.send(message.createReply(QStringLiteral("/media/user/") + message.path().section('/', -1)));
        } else {
            return false;
        }
        return true;
    }

    ManagedObjects objects;
    QStringList mounted;
    bool mountError = false;
};

class RemovableVolumesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bus.Running()) GTEST_SKIP() << "no dbus-daemon";
        service = bus.Connect(QStringLiteral("udisks"));
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.UDisks2")));
        ASSERT_TRUE(service.registerVirtualObject(QString::fromLatin1(kRoot), &fake, QDBusConnection::SubPath));
    }

    PrivateBus bus;
    QDBusConnection service{QString()};
    FakeUDisks fake;
};

}  // namespace

TEST_F(RemovableVolumesTest, OnlyUnmountedFileSystemsOfRemovableDrivesAreListed) {
    fake.AddDrive(QStringLiteral("stick"), true);
    fake.AddDrive(QStringLiteral("disk"), false);
    fake.AddFileSystem(QStringLiteral("sdb1"), QStringLiteral("stick"), QStringLiteral("PHOTOS"), {});
    fake.AddFileSystem(QStringLiteral("sdb2"), QStringLiteral("stick"), QString(), {});
    fake.AddFileSystem(QStringLiteral("sdb3"), QStringLiteral("stick"), QStringLiteral("MOUNTED"), {QByteArray("/media/x\0", 9)});
    fake.AddFileSystem(QStringLiteral("sdb4"), QStringLiteral("stick"), QStringLiteral("HIDDEN"), {}, true);
    fake.AddFileSystem(QStringLiteral("sda1"), QStringLiteral("disk"), QStringLiteral("SYSTEM"), {});
    RemovableVolumes volumes(bus.Connect(QStringLiteral("client")));
    std::vector<RemovableVolume> listed = volumes.Unmounted();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].device, "/dev/sdb1");
    EXPECT_EQ(listed[0].label, "PHOTOS");
    EXPECT_EQ(listed[0].objectPath, std::string(kRoot) + "/block_devices/sdb1");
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
    EXPECT_EQ(volumes.Mount(listed[0], error), "/media/user/sdc1");
    EXPECT_EQ(fake.mounted, QStringList{QString::fromStdString(listed[0].objectPath)});
    fake.mountError = true;
    EXPECT_EQ(volumes.Mount(listed[0], error), std::nullopt);
    EXPECT_EQ(error, "Not authorized to mount");
}

TEST(RemovableVolumesWithoutUDisks, NoServiceMeansNoVolumes) {
    PrivateBus bus;
    if (!bus.Running()) GTEST_SKIP() << "no dbus-daemon";
    RemovableVolumes volumes(bus.Connect(QStringLiteral("lonely")));
    EXPECT_TRUE(volumes.Unmounted().empty());
    std::string error;
    EXPECT_EQ(volumes.Mount({"/org/freedesktop/UDisks2/block_devices/sdz1", "/dev/sdz1", "X"}, error), std::nullopt);
    EXPECT_FALSE(error.empty());
}
