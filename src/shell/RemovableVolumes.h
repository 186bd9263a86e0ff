#pragma once
// File systems on removable drives that are not mounted yet, as UDisks2 on the
// system bus knows them, and mounting one of them (UDisks2 asks the user for
// permission where its policy wants that). Without UDisks2 there are none.
#include <QDBusConnection>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "shell/RemovableVolume.h"

namespace quorvane {

class RemovableVolumes {
public:
    // The system bus, connected on first use.
    RemovableVolumes() = default;
    explicit RemovableVolumes(QDBusConnection bus, QString service = QStringLiteral("org.freedesktop.UDisks2"));

    std::vector<RemovableVolume> Unmounted() const;
    // The mount point, or nullopt with error set to UDisks2's message.
    std::optional<std::string> Mount(const RemovableVolume& volume, std::string& error) const;

    static constexpr int kTimeoutMs = 3000;

private:
    // nullopt where there is no bus to ask (no application object yet, as in plain logic code).
    std::optional<QDBusConnection> Bus() const;

    mutable std::optional<QDBusConnection> bus_;
    QString service_ = QStringLiteral("org.freedesktop.UDisks2");
};

}  // namespace quorvane
