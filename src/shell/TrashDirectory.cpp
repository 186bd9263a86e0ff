/*
 * Reads trash directories of the freedesktop.org Trash layout without changing them. Static
 * helpers find the directories (the home trash, then each local drive's `.Trash/$uid` and
 * `.Trash-$uid` that pass ownership, link and sticky-bit checks). Listing goes `ReadEntries` →
 * `EntryNamed` → `ParseInfo`, which turns each `.trashinfo` text into an absolute original path
 * and a deletion time. `EntryAt` works back from a path in some `files/` folder to its entry, and
 * only for a directory that `OnTopDirectory` would also accept.
 */
#include "shell/TrashDirectory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <set>
#include <utility>

#include "shell/FileContents.h"
#include "shell/Mounts.h"
#include "shell/UserDirectories.h"

namespace quorvane {
namespace {

// Info files larger than this are not read, so such an entry keeps no original path or date.
constexpr std::size_t kInfoLimit = 64 * 1024;
constexpr std::string_view kInfoSuffix = ".trashinfo";

// Avoids a doubled slash when folder is "/": ("/", "x") gives "/x", ("/a", "x") gives "/a/x".
std::string JoinName(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() != '/' ? folder + "/" + name : folder + name;
}

// "/a/b" → "/a", "/a" → "/", "a" → "".
std::string ParentOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A path that restoring could follow out of its place ("..") or that no system call takes (NUL).
bool IsSoundPath(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string_view part(path.data() + start, end - start);
        if (part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// A relative value is joined to the top directory, e.g. "docs/a.txt" on top "/mnt/d" gives
// "/mnt/d/docs/a.txt"; without a top directory it counts as no path.
std::optional<std::string> OriginalPath(std::string_view value, const std::string& topDirectory) {
    std::string decoded = TrashDirectory::PercentDecode(value);
    if (!IsSoundPath(decoded)) return std::nullopt;
    if (decoded[0] == '/') return decoded;
    if (topDirectory.empty()) return std::nullopt;
    return JoinName(topDirectory, decoded);
}

// A folder of this user, not a link (someone else's link could point our reads anywhere).
bool IsOwnFolder(const std::string& path, uid_t uid) {
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == uid;
}

bool IsStickyFolder(const std::string& path) {
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX);
}

// Parses exactly `digits` decimal digits at text[at...].
bool ReadNumber(std::string_view text, std::size_t at, std::size_t digits, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

TrashDirectory::TrashDirectory(std::string root, std::string topDirectory)
    : root_(std::move(root)), topDirectory_(std::move(topDirectory)) {}

TrashDirectory TrashDirectory::Home() {
    std::string dataHome = UserDirectories::DataHome();
    return TrashDirectory(dataHome + "/Trash", dataHome);
}

std::vector<TrashDirectory> TrashDirectory::OnTopDirectory(const std::string& topDirectory, uid_t uid) {
    std::vector<TrashDirectory> found;
    // Both kinds are checked and either or both may be returned, the shared `$uid` folder first.
    std::string shared = JoinName(topDirectory, ".Trash");
    // A shared .Trash must be a sticky folder and no link, or it is not used at all.
    if (IsStickyFolder(shared)) {
        std::string own = shared + "/" + std::to_string(uid);
        if (IsOwnFolder(own, uid)) found.emplace_back(own, topDirectory);
    }
    std::string personal = JoinName(topDirectory, ".Trash-" + std::to_string(uid));
    if (IsOwnFolder(personal, uid)) found.emplace_back(personal, topDirectory);
    return found;
}

std::vector<TrashDirectory> TrashDirectory::All() {
    // The home trash's device and inode go into seen first, so a drive trash that is the same
    // directory is dropped.
    std::vector<TrashDirectory> all{Home()};
    std::set<std::pair<dev_t, ino_t>> seen;
    struct stat status;
    if (::stat(all[0].Root().c_str(), &status) == 0) seen.insert({status.st_dev, status.st_ino});
    for (const Mount& drive : Mounts::Drives()) {
        // Network drives are skipped before any stat touches them.
        if (drive.network) continue;  // a dead server must not hang the trash
        for (TrashDirectory& trash : OnTopDirectory(drive.mountPoint, ::getuid())) {
            // One file system mounted twice shows the same trash twice.
            if (::stat(trash.Root().c_str(), &status) != 0) continue;
            if (!seen.insert({status.st_dev, status.st_ino}).second) continue;
            all.push_back(std::move(trash));
        }
    }
    return all;
}

bool TrashDirectory::ReadEntries(std::vector<TrashEntry>& entries) const {
    DIR* folder = ::opendir(FilesFolder().c_str());
    if (!folder) return errno == ENOENT;  // never used: an empty trash
    bool complete = true;
    for (;;) {
        // readdir returns null both at the end and on error; clearing errno first is the only way
        // to tell them apart.
        errno = 0;
        dirent* entry = ::readdir(folder);
        if (!entry) {
            complete = errno == 0;
            break;
        }
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // Every name becomes an entry even when its info file is missing or unreadable; such
        // entries simply lack an original path.
        entries.push_back(EntryNamed(name));
    }
    ::closedir(folder);
    return complete;
}

TrashEntry TrashDirectory::EntryNamed(const std::string& name) const {
    TrashEntry entry;
    entry.name = name;
    entry.filePath = FilesFolder() + "/" + name;
    entry.infoPath = InfoFolder() + "/" + name + std::string(kInfoSuffix);
    if (std::optional<std::string> text = ReadFileContents(entry.infoPath, kInfoLimit)) {
        TrashInfo info = ParseInfo(*text, topDirectory_);
        entry.originalPath = std::move(info.originalPath);
        entry.deletionDate = std::move(info.deletionDate);
        entry.deletionTime = info.deletionTime;
    }
    return entry;
}

// Example: "/mnt/d/.Trash/1000/files/a" gives root "/mnt/d/.Trash/1000"; its base lacks the
// ".Trash-" prefix, so the top is two levels up, "/mnt/d". For "/mnt/d/.Trash-1000/files/a" the
// top is the root's parent.
std::optional<TrashEntry> TrashDirectory::EntryAt(const std::string& filePath) {
    std::string name = BaseNameOf(filePath);
    std::string filesFolder = ParentOf(filePath);
    if (name.empty() || name == "." || name == ".." || BaseNameOf(filesFolder) != "files") return std::nullopt;
    std::string root = ParentOf(filesFolder);
    TrashDirectory home = Home();
    // The home trash is matched by its root string alone, without the drive checks.
    if (root == home.Root()) return home.EntryNamed(name);
    // Only a trash directory that passes the checks of its drive counts.
    std::string parent = ParentOf(root);
    std::string top = BaseNameOf(root).rfind(".Trash-", 0) == 0 ? parent : ParentOf(parent);
    if (top.empty()) return std::nullopt;
    // Rebuilding the candidates with the real checks keeps a forged `files/` path elsewhere from
    // counting as trash.
    for (const TrashDirectory& trash : OnTopDirectory(top, ::getuid()))
        if (trash.Root() == root) return trash.EntryNamed(name);
    return std::nullopt;
}

TrashInfo TrashDirectory::ParseInfo(std::string_view text, const std::string& topDirectory) {
    TrashInfo info;
    bool inGroup = false, sawPath = false, sawDate = false;
    // Lines are split on '\n' and trimmed, including a '\r' at the end, so CRLF files read the
    // same way.
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            // Any other group header turns reading off until "[Trash Info]" appears again.
            inGroup = line == "[Trash Info]";
            continue;
        }
        std::size_t equals = line.find('=');
        if (!inGroup || equals == std::string_view::npos) continue;
        std::string_view key = Trimmed(line.substr(0, equals));
        std::string_view value = Trimmed(line.substr(equals + 1));
        // Only the first Path and the first DeletionDate count; later duplicates are ignored even
        // if the first was unsound.
        if (key == "Path" && !sawPath) {
            sawPath = true;
            info.originalPath = OriginalPath(value, topDirectory);
        } else if (key == "DeletionDate" && !sawDate) {
            sawDate = true;
            info.deletionDate = std::string(value);
            info.deletionTime = ParseDeletionDate(value);
        }
    }
    return info;
}

std::string TrashDirectory::PercentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Needs two characters after the '%': "a%2Fb" gives "a/b", while "100%" and "%zz" are
        // copied unchanged.
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded += char(high * 16 + low);
                i += 2;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

FileTime TrashDirectory::ParseDeletionDate(std::string_view text) {
    // "YYYY-MM-DDThh:mm:ss"; what follows (fractions, a zone) is not ours to read.
    int year, month, day, hour, minute, second;
    // Only the first 19 characters are checked, so a trailing fraction or zone is accepted and
    // ignored.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return 0;
    if (!ReadNumber(text, 0, 4, year) || !ReadNumber(text, 5, 2, month) || !ReadNumber(text, 8, 2, day) ||
        !ReadNumber(text, 11, 2, hour) || !ReadNumber(text, 14, 2, minute) || !ReadNumber(text, 17, 2, second))
        return 0;
    // A second of 60 is let through for a leap second; mktime normalises it, like a day 31 in a
    // short month, into the next minute or month.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return 0;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // whatever daylight saving time said on that day
    std::time_t seconds = std::mktime(&local);
    if (seconds == std::time_t(-1)) return 0;
    return FileTimeFromUnix(std::int64_t(seconds), 0);
}

}  // namespace quorvane
