/*
 * Serves the FileManager1 D-Bus methods as exported slots. Each slot turns its URI list into local
 * paths and passes them to FileManagerRequests. Register exports the object before it claims the
 * name. The destructor undoes both only when Register completed. The startup id argument is not
 * used.
 */
#include "shell/FileManagerBusService.h"

#include <QDBusConnectionInterface>

#include "shell/FileListFormats.h"

namespace quorvane {

FileManagerBusService::FileManagerBusService(FileManagerRequests& requests, QDBusConnection connection)
    : requests_(requests), connection_(std::move(connection)) {}

FileManagerBusService::~FileManagerBusService() {
    // A failed or never-called Register left nothing registered, so there is nothing to undo.
    if (!registered_) return;
    connection_.unregisterService(QString::fromLatin1(kServiceName));
    connection_.unregisterObject(QString::fromLatin1(kObjectPath));
}

bool FileManagerBusService::Register() {
    if (!connection_.isConnected()) return false;
    const QString path = QString::fromLatin1(kObjectPath);
    if (!connection_.registerObject(path, this, QDBusConnection::ExportAllSlots)) return false;
    // Not queued and not taken over: the program that holds the name keeps it.
    if (!connection_.registerService(QString::fromLatin1(kServiceName))) {
        connection_.unregisterObject(path);
        return false;
    }
    registered_ = true;
    return true;
}

std::vector<std::string> FileManagerBusService::LocalPaths(const QStringList& uris) {
    std::vector<std::string> paths;
    for (const QString& uri : uris) {
        // URIs are ASCII, bytes outside it percent-encoded, so the decoded path keeps every byte of the name.
        const QByteArray bytes = uri.trimmed().toUtf8();
        // A bare absolute path (after trimming) is taken as is. Anything else must be a local file
        // URI, or it is dropped.
        if (bytes.startsWith('/')) {
            paths.emplace_back(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        } else if (auto path = FileListFormats::UriToPath(std::string_view(bytes.constData(), bytes.size()))) {
            paths.push_back(std::move(*path));
        }
    }
    return paths;
}

void FileManagerBusService::ShowFolders(const QStringList& uris, const QString&) {
    // When no URI gave a local path, no request is made at all.
    if (auto paths = LocalPaths(uris); !paths.empty()) requests_.ShowFolders(paths);
}

void FileManagerBusService::ShowItems(const QStringList& uris, const QString&) {
    if (auto paths = LocalPaths(uris); !paths.empty()) requests_.ShowItems(paths);
}

void FileManagerBusService::ShowItemProperties(const QStringList& uris, const QString&) {
    if (auto paths = LocalPaths(uris); !paths.empty()) requests_.ShowItemProperties(paths);
}

}  // namespace quorvane
