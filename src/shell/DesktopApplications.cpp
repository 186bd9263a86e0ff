/*
 * Finds the applications that can open a MIME type, and launches them, following the XDG
 * desktop-entry and mimeapps.list layouts. ForMimeType gathers every .desktop file under the data
 * directories by id and parses each one. It then walks the type and its ancestors, offering
 * default, added and then declaring applications for each, and takes each id once. MimeTypeOf and
 * TypeDescription ask Qt's MIME database. Launch splits the entry's Exec line and spawns each
 * command it expands to. Entry and list files are read again on every call.
 */
#include "shell/DesktopApplications.h"

#include <dirent.h>
#include <unistd.h>
#include <sys/stat.h>

#include <QMimeDatabase>
#include <QMimeType>
#include <algorithm>
#include <map>
#include <set>

#include "shell/DesktopExecLine.h"
#include "shell/KeyFileGroups.h"
#include "shell/FileContents.h"
#include "shell/ProcessSpawn.h"
#include "shell/RegularFile.h"
#include "shell/UserDirectories.h"

namespace quorvane {
namespace {

// Largest entry or list file read: 1 MiB.
constexpr std::size_t kEntryLimit = 1 << 20;

// An unset variable and an empty one both fall back.
std::string EnvironmentOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// Every desktop entry below an applications folder, by id (subfolders joined with "-"); the first found wins.
void CollectEntries(const std::string& folder, const std::string& prefix, std::map<std::string, std::string>& files) {
    // A file at applications/kde/foo.desktop gets the id "kde-foo.desktop". emplace never
    // overwrites, so the first directory scanned keeps a duplicate id.
    DIR* directory = ::opendir(folder.c_str());
    if (!directory) return;
    while (dirent* entry = ::readdir(directory)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::string path = folder + "/" + name;
        struct stat status;
        if (::stat(path.c_str(), &status) != 0) continue;
        // stat follows symbolic links, so linked folders and linked entries are taken like real
        // ones.
        if (S_ISDIR(status.st_mode))
            CollectEntries(path, prefix + name + "-", files);
        else if (name.size() > 8 && name.compare(name.size() - 8, 8, ".desktop") == 0)
            files.emplace(prefix + name, path);
    }
    ::closedir(directory);
}

// Every desktop entry of the applications folders, by id.
std::map<std::string, std::string> EntryFiles() {
    std::map<std::string, std::string> files;
    // The order of DataDirectories, user data home first, decides which file keeps a duplicate id.
    for (const std::string& dir : DesktopApplications::DataDirectories()) CollectEntries(dir + "/applications", "", files);
    return files;
}

MimeAssociations ReadAssociations(const std::string& mimeType) {
    // Config directories precede data directories, and the user's own precede the system ones.
    // This order is the precedence ReadMimeAppsList relies on.
    std::vector<std::string> lists;
    for (const std::string& dir : DesktopApplications::ConfigDirectories()) lists.push_back(dir + "/mimeapps.list");
    for (const std::string& dir : DesktopApplications::DataDirectories()) lists.push_back(dir + "/applications/mimeapps.list");
    MimeAssociations associations;
    for (const std::string& list : lists)
        if (std::optional<std::string> text = ReadFileContents(list, kEntryLimit))
            DesktopApplications::ReadMimeAppsList(*text, mimeType, associations);
    return associations;
}

}  // namespace

void DesktopApplications::ReadMimeAppsList(const std::string& text, const std::string& mimeType,
                                           MimeAssociations& associations) {
    Groups groups = ParseGroups(text);
    // A missing group, or a group without this type, contributes nothing.
    auto take = [&](const char* group, auto&& sink) {
        auto found = groups.find(group);
        if (found == groups.end()) return;
        auto value = found->second.find(mimeType);
        if (value == found->second.end()) return;
        for (const std::string& id : SplitList(value->second, ';')) sink(id);
    };
    // Earlier files take precedence: what they removed stays removed.
    take("Removed Associations", [&](const std::string& id) { associations.removed.insert(id); });
    // Removals are read before defaults and additions of the same file, so an id removed there is
    // not taken from that file either.
    take("Default Applications", [&](const std::string& id) {
        if (!associations.removed.count(id)) associations.defaults.push_back(id);
    });
    take("Added Associations", [&](const std::string& id) {
        if (!associations.removed.count(id)) associations.added.push_back(id);
    });
}

std::vector<std::string> DesktopApplications::DataDirectories() {
    // The user's data home comes first, ahead of the system directories.
    std::vector<std::string> dirs{UserDirectories::DataHome()};
    for (const std::string& dir : SplitList(EnvironmentOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share"), ':'))
        if (dir[0] == '/') dirs.push_back(dir);
    return dirs;
}

std::vector<std::string> DesktopApplications::ConfigDirectories() {
    std::vector<std::string> dirs{UserDirectories::ConfigHome()};
    for (const std::string& dir : SplitList(EnvironmentOr("XDG_CONFIG_DIRS", "/etc/xdg"), ':'))
        if (dir[0] == '/') dirs.push_back(dir);
    return dirs;
}

std::optional<DesktopApplication> DesktopApplications::ParseEntry(const std::string& text, const std::string& id,
                                                                  const std::string& file) {
    Groups groups = ParseGroups(text);
    auto found = groups.find("Desktop Entry");
    if (found == groups.end()) return std::nullopt;
    const auto& keys = found->second;
    auto value = [&](const char* key) {
        auto it = keys.find(key);
        return it == keys.end() ? std::string() : DesktopExecLine::UnescapeValue(it->second);
    };
    DesktopApplication application;
    application.id = id;
    application.file = file;
    application.name = value("Name");
    application.exec = value("Exec");
    application.icon = value("Icon");
    application.mimeTypes = SplitList(value("MimeType"), ';');
    // NoDisplay only keeps an application out of the MimeType matching in ForMimeType; defaults
    // and added associations still reach it.
    application.hidden = value("Hidden") == "true" || value("NoDisplay") == "true";
    application.terminal = value("Terminal") == "true";
    // Type must be exactly "Application", and Hidden=true rejects the entry outright.
    if (value("Type") != "Application" || value("Hidden") == "true") return std::nullopt;
    std::optional<std::vector<std::string>> words = DesktopExecLine::Split(application.exec);
    // An entry whose Exec line cannot be split, or names no program, cannot be launched and is
    // dropped.
    if (!words || !DesktopExecLine::NamesProgram(*words)) return std::nullopt;
    return application;
}

std::vector<DesktopApplication> DesktopApplications::ForMimeType(const std::string& mimeType) {
    std::map<std::string, std::string> files = EntryFiles();
    std::map<std::string, DesktopApplication> entries;
    for (const auto& [id, path] : files)
        if (std::optional<std::string> text = ReadFileContents(path, kEntryLimit))
            if (std::optional<DesktopApplication> application = ParseEntry(*text, id, path))
                if (!application->terminal) entries.emplace(id, std::move(*application));

    // The exact type comes first, then its ancestors as Qt reports them, so applications for the
    // specific type rank above those for a broader parent.
    std::vector<std::string> types{mimeType};
    QMimeType type = QMimeDatabase().mimeTypeForName(QString::fromStdString(mimeType));
    if (type.isValid())
        for (const QString& ancestor : type.allAncestors()) types.push_back(ancestor.toStdString());

    std::vector<DesktopApplication> result;
    std::set<std::string> taken;
    // Unknown ids and ids already taken are ignored, so each application appears once, at its
    // first offer.
    auto offer = [&](const std::string& id) {
        auto entry = entries.find(id);
        if (entry != entries.end() && taken.insert(id).second) result.push_back(entry->second);
    };
    for (const std::string& each : types) {
        MimeAssociations associations = ReadAssociations(each);
        for (const std::string& id : associations.defaults) offer(id);
        for (const std::string& id : associations.added) offer(id);
        // entries is a std::map, so applications that only declare the type are offered in id
        // order.
        for (const auto& [id, application] : entries) {
            bool lists = std::find(application.mimeTypes.begin(), application.mimeTypes.end(), each) !=
                         application.mimeTypes.end();
            if (lists && !application.hidden && !associations.removed.count(id)) offer(id);
        }
    }
    return result;
}

std::string DesktopApplications::MimeTypeOf(const std::string& path) {
    struct stat status;
    // A folder gets inode/directory without any of its bytes being read.
    if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return "inode/directory";
    // The name goes to the database as text only; the bytes are read here, by the path's own bytes.
    QByteArray head;
    if (RegularFile file = OpenRegularFile(path, FinalLink::Follow); file.IsOpen()) {
        head.resize(4096);
        ssize_t got = ::read(file.Fd(), head.data(), head.size());
        // Up to 4096 bytes are read; a failed or empty read leaves head empty, so the name alone
        // decides.
        head.resize(got > 0 ? got : 0);
    }
    std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(QString::fromUtf8(name.data(), qsizetype(name.size())), head);
    // An unrecognised file is reported as generic binary data.
    return type.isValid() ? type.name().toStdString() : std::string("application/octet-stream");
}

std::string DesktopApplications::TypeDescription(const std::string& mimeType) {
    QMimeType type = QMimeDatabase().mimeTypeForName(QString::fromStdString(mimeType));
    // An unknown type is described by its own name.
    return type.isValid() ? type.comment().toStdString() : mimeType;
}

bool DesktopApplications::Launch(const DesktopApplication& application, const std::vector<std::string>& paths) {
    std::optional<std::vector<std::string>> words = DesktopExecLine::Split(application.exec);
    if (!words) return false;
    bool started = false;
    for (const std::vector<std::string>& argv : DesktopExecLine::Expand(*words, paths, {application.name, application.icon, application.file}))
        started = SpawnDetached(argv) == 0 || started;
    return started;
}

// Scans every applications folder again for the single id; a missing, unreadable or rejected entry
// gives nullopt.
std::optional<DesktopApplication> DesktopApplications::FindEntry(const std::string& id) {
    std::map<std::string, std::string> files = EntryFiles();
    auto found = files.find(id);
    if (found == files.end()) return std::nullopt;
    std::optional<std::string> text = ReadFileContents(found->second, kEntryLimit);
    return text ? ParseEntry(*text, id, found->second) : std::nullopt;
}

}  // namespace quorvane
