/*
 * Serves a UDisks2 object tree from an in-memory map. AddDrive and AddFileSystem fill objects
 * under kRoot. Register claims the bus name and hooks this object in for every sub-path.
 * handleMessage then answers GetManagedObjects with the whole map, and Mount with mountFolder plus
 * the last path section, or with a NotAuthorized error while mountError is set. The constructor
 * registers the list and map types with QtDBus so that objects can be marshalled into a reply.
 */
#pragma once
// A stand-in for UDisks2 on a test's private bus: drives and file systems
// for GetManagedObjects, and Filesystem.Mount answered with a folder or an error.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QStringList>

namespace testing_support {

using Interfaces = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, Interfaces>;

// Answers GetManagedObjects with its objects and Filesystem.Mount with a mount point (or an error).
class FakeUDisks : public QDBusVirtualObject {
public:
    // Every object path is built under this root, and Register hooks the object here with SubPath
    // so drives/ and block_devices/ children reach handleMessage too.
    static constexpr const char* kRoot = "/org/freedesktop/UDisks2";

    FakeUDisks() {
        qDBusRegisterMetaType<QList<QByteArray>>();
        qDBusRegisterMetaType<Interfaces>();
        qDBusRegisterMetaType<ManagedObjects>();
    }
    // A repeated name replaces that drive's Drive interface; MediaRemovable is always false, so
    // only Removable varies between drives.
    void AddDrive(const QString& name, bool removable) {
        objects[QDBusObjectPath(QString::fromLatin1(kRoot) + "/drives/" + name)]
               [QStringLiteral("org.freedesktop.UDisks2.Drive")] = {{QStringLiteral("Removable"), removable},
                                                                    {QStringLiteral("MediaRemovable"), false}};
    }
    // A repeated name overwrites both interfaces of that block device; drive need not have been
    // added, since the Drive property only names its path.
    void AddFileSystem(const QString& name, const QString& drive, const QString& label, QList<QByteArray> mountPoints,
                       bool ignore = false) {
        Interfaces& object = objects[QDBusObjectPath(QString::fromLatin1(kRoot) + "/block_devices/" + name)];
        // Device goes out as bytes with a trailing zero byte, e.g. name sda1 gives /dev/sda1
        // followed by a NUL.
        object[QStringLiteral("org.freedesktop.UDisks2.Block")] = {
            {QStringLiteral("Device"), QByteArray("/dev/" + name.toLatin1() + '\0')},
            {QStringLiteral("IdLabel"), label},
            {QStringLiteral("HintIgnore"), ignore},
            {QStringLiteral("Drive"), QVariant::fromValue(QDBusObjectPath(QString::fromLatin1(kRoot) + "/drives/" + drive))}};
        // mountPoints passes through unchanged, so a test decides whether the file system already
        // shows mount points.
        object[QStringLiteral("org.freedesktop.UDisks2.Filesystem")] = {
            {QStringLiteral("MountPoints"), QVariant::fromValue(mountPoints)}};
    }

    QString introspect(const QString&) const override { return {}; }
    // Dispatches on the member name alone, whatever the interface or path; any other member
    // returns false, marking it unhandled.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("GetManagedObjects")) {
            connection.send(message.createReply(QVariant::fromValue(objects)));
        } else if (message.member() == QLatin1String("Mount")) {
            // Recorded before the error check, so refused mounts are listed as well. Example: with
            // the default folder, Mount on .../block_devices/sdb1 replies /media/user/sdb1.
            mounted << message.path();
            if (mountError)
                connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.UDisks2.Error.NotAuthorized"),
                                                         QStringLiteral("Not authorized to mount")));
            else
                connection.send(message.createReply(mountFolder + message.path().section('/', -1)));
        } else {
            return false;
        }
        return true;
    }

    ManagedObjects objects;
    // Object paths of Mount calls in call order, repeats kept.
    QStringList mounted;
    bool mountError = false;
    QString mountFolder = QStringLiteral("/media/user/");  // a mounted file system's folder is this plus its name
    // Takes the UDisks2 name and objects on connection.
    bool Register(QDBusConnection& connection) {
        // The name is claimed first, so if the object registration fails the name stays held;
        // either failure gives false.
        return connection.registerService(QStringLiteral("org.freedesktop.UDisks2")) &&
               connection.registerVirtualObject(QString::fromLatin1(kRoot), this, QDBusConnection::SubPath);
    }
};

}  // namespace testing_support
