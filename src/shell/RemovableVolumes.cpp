/*
 * Asks UDisks2 over D-Bus for its managed objects and keeps the file systems that sit on removable
 * drives and have no mount point. It can also ask UDisks2 to mount one of them. The bus connection
 * is made lazily and cached in bus_. Both calls block the caller while Qt keeps handling
 * user-interface events, until a reply comes or the timeout passes.
 */
#include "shell/RemovableVolumes.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QMap>
#include <QVariantMap>

namespace quorvane {
namespace {

constexpr const char* kBlock = "org.freedesktop.UDisks2.Block";
constexpr const char* kFilesystem = "org.freedesktop.UDisks2.Filesystem";
constexpr const char* kDrive = "org.freedesktop.UDisks2.Drive";

using Interfaces = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QString, Interfaces>;

// a{oa{sa{sv}}} read by hand, so that no types need registering.
ManagedObjects ReadManagedObjects(const QDBusArgument& argument) {
    // QMap keeps the objects ordered by their path text, so Unmounted returns the volumes in that
    // order.
    ManagedObjects objects;
    argument.beginMap();
    while (!argument.atEnd()) {
        QDBusObjectPath path;
        Interfaces interfaces;
        argument.beginMapEntry();
        argument >> path >> interfaces;
        argument.endMapEntry();
        objects.insert(path.path(), interfaces);
    }
    argument.endMap();
    return objects;
}

// MountPoints is aay: any entry means the file system is mounted somewhere.
bool HasMountPoints(const QVariant& mountPoints) {
    // A value that cannot be read as a D-Bus argument counts as no mount points, so that volume is
    // listed as unmounted.
    if (!mountPoints.canConvert<QDBusArgument>()) return false;
    QList<QByteArray> points;
    mountPoints.value<QDBusArgument>() >> points;
    return !points.isEmpty();
}

std::string ByteText(const QVariant& bytes) {
    QByteArray text = bytes.toByteArray();
    // Device arrives as a byte string that may end in a NUL: "/dev/sdb1\0" becomes "/dev/sdb1".
    if (text.endsWith('\0')) text.chop(1);
    return text.toStdString();
}

bool OnRemovableDrive(const ManagedObjects& objects, const QVariantMap& block) {
    // A block with no drive, or with a drive object missing from the list, gives an empty map, so
    // both flags read false and the block counts as not removable.
    QString drivePath = block.value(QStringLiteral("Drive")).value<QDBusObjectPath>().path();
    QVariantMap drive = objects.value(drivePath).value(QString::fromLatin1(kDrive));
    return drive.value(QStringLiteral("Removable")).toBool() || drive.value(QStringLiteral("MediaRemovable")).toBool();
}

}  // namespace

RemovableVolumes::RemovableVolumes(QDBusConnection bus, QString service) : bus_(std::move(bus)), service_(std::move(service)) {}

std::optional<QDBusConnection> RemovableVolumes::Bus() const {
    // Only a default-constructed object reaches systemBus(), and only once an application object
    // exists; a bus passed to the constructor is kept as it is.
    if (!bus_ && QCoreApplication::instance()) bus_ = QDBusConnection::systemBus();
    if (!bus_ || !bus_->isConnected()) return std::nullopt;
    return bus_;
}

std::vector<RemovableVolume> RemovableVolumes::Unmounted() const {
    std::vector<RemovableVolume> volumes;
    std::optional<QDBusConnection> bus = Bus();
    if (!bus) return volumes;
    QDBusMessage call = QDBusMessage::createMethodCall(service_, QStringLiteral("/org/freedesktop/UDisks2"),
                                                       QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                                       QStringLiteral("GetManagedObjects"));
    QDBusMessage reply = bus->call(call, QDBus::BlockWithGui, kTimeoutMs);
    // An error reply, or a reply with no arguments, gives an empty list rather than an error.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return volumes;
    ManagedObjects objects = ReadManagedObjects(reply.arguments().front().value<QDBusArgument>());
    for (auto object = objects.cbegin(); object != objects.cend(); ++object) {
        QVariantMap block = object->value(QString::fromLatin1(kBlock));
        // Objects that lack either the Block properties or the Filesystem interface are skipped.
        if (block.isEmpty() || !object->contains(QString::fromLatin1(kFilesystem))) continue;
        if (block.value(QStringLiteral("HintIgnore")).toBool() || !OnRemovableDrive(objects, block)) continue;
        if (HasMountPoints(object->value(QString::fromLatin1(kFilesystem)).value(QStringLiteral("MountPoints")))) continue;
        QString label = block.value(QStringLiteral("IdLabel")).toString();
        volumes.push_back({object.key().toStdString(), ByteText(block.value(QStringLiteral("Device"))),
                           label.isEmpty() ? std::string("Untitled") : label.toStdString()});
    }
    return volumes;
}

std::optional<std::string> RemovableVolumes::Mount(const RemovableVolume& volume, std::string& error) const {
    std::optional<QDBusConnection> bus = Bus();
    if (!bus) {
        error = "There is no system bus to ask UDisks2";
        return std::nullopt;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service_, QString::fromStdString(volume.objectPath),
                                                       QString::fromLatin1(kFilesystem), QStringLiteral("Mount"));
    // Mount takes an options map; an empty one leaves every option to UDisks2.
    call << QVariantMap{};
    // Mounting may wait for the user to answer a permission question.
    QDBusReply<QString> reply = bus->call(call, QDBus::BlockWithGui, 10 * 60 * 1000);
    // An invalid reply covers both an error answer and the ten-minute timeout; an empty message is
    // replaced, so on this path error is never left empty.
    if (!reply.isValid()) {
        error = reply.error().message().toStdString();
        if (error.empty()) error = "UDisks2 did not answer";
        return std::nullopt;
    }
    return reply.value().toStdString();
}

}  // namespace quorvane
