#pragma once
// The desktop's "show in folder" service (org.freedesktop.FileManager1 on the
// session bus): other programs ask the file manager to show folders, to show
// items inside their folders, or to show their properties. One running
// Quorvane owns the name and takes the requests; a second one finds the name
// taken and runs without it.
#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <string>
#include <vector>

namespace quorvane {

// What the requests ask for, as local paths (bytes, percent-decoded from the URIs).
class FileManagerRequests {
public:
    virtual ~FileManagerRequests() = default;
    virtual void ShowFolders(const std::vector<std::string>& paths) = 0;
    virtual void ShowItems(const std::vector<std::string>& paths) = 0;
    virtual void ShowItemProperties(const std::vector<std::string>& paths) = 0;
};

class FileManagerBusService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    static constexpr const char* kServiceName = "org.freedesktop.FileManager1";
    static constexpr const char* kObjectPath = "/org/freedesktop/FileManager1";

    FileManagerBusService(FileManagerRequests& requests, QDBusConnection connection);
    ~FileManagerBusService() override;

    // Exports the object and takes the name; false when there is no bus or the
    // name belongs to another program (nothing is left registered then).
    bool Register();

    // Local paths of the file URIs; other schemes and malformed URIs are left out.
    static std::vector<std::string> LocalPaths(const QStringList& uris);

public slots:
    void ShowFolders(const QStringList& uris, const QString& startupId);
    void ShowItems(const QStringList& uris, const QString& startupId);
    void ShowItemProperties(const QStringList& uris, const QString& startupId);

private:
    FileManagerRequests& requests_;
    QDBusConnection connection_;
    bool registered_ = false;
};

}  // namespace quorvane
