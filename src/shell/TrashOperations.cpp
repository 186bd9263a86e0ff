/*
 * Changes trash directories: moving an item in, deleting one for good, and putting one back.
 * `MoveToTrash` picks a trash on the item's own device (the home trash or a drive's, creating its
 * folders), writes a `.trashinfo` under a free name, then renames the item into `files/`. `Purge`
 * and `Restore` accept only paths `EntryAt` recognises, act on the file first and remove its info
 * file last. The last trash found and the last resolved parent folder are cached in members
 * between calls.
 */
#include "shell/TrashOperations.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>

#include "shell/CopyNames.h"
#include "shell/FileTreeMover.h"
#include "shell/FileTreeRemover.h"
#include "shell/RegularFile.h"
#include "shell/RenameWithoutReplacing.h"

namespace quorvane {
namespace {

constexpr std::size_t kLongestTrashName = 200;  // leaves room for ".trashinfo" and a number
constexpr int kMostNameAttempts = 10000;

// A failing call that left errno at 0 still reports a nonzero error.
int LastError() { return errno != 0 ? errno : EIO; }

// Makes folder (mode 0700) unless it is there; true when it is a folder now.
int MakeFolder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) == 0) return 0;
    if (errno != EEXIST) return LastError();
    struct stat status;
    if (::lstat(folder.c_str(), &status) != 0) return LastError();
    return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}

// Makes folder and its missing parents (mode 0700).
int MakeFolderTree(const std::string& folder) {
    struct stat status;
    // stat follows links, so a link to a folder counts as present; each missing parent is made
    // before its child.
    if (folder.empty() || ::stat(folder.c_str(), &status) == 0) return 0;
    int error = MakeFolderTree(CopyNames::ParentOf(folder));
    return error != 0 ? error : MakeFolder(folder);
}

// The device of path, or of its nearest existing parent (the home trash may not exist yet).
std::optional<dev_t> DeviceOfNearest(std::string path) {
    struct stat status;
    while (!path.empty()) {
        // Walks up, e.g. "/home/u/.local/share/Trash" → "/home/u/.local/share" → …, until some
        // part exists.
        if (::stat(path.c_str(), &status) == 0) return status.st_dev;
        if (path == "/") break;
        path = CopyNames::ParentOf(path);
    }
    return std::nullopt;
}

int MakeTrashFolders(const TrashDirectory& trash) {
    int error = MakeFolderTree(trash.Root());
    if (error == 0) error = MakeFolder(trash.FilesFolder());
    if (error == 0) error = MakeFolder(trash.InfoFolder());
    return error;
}

// The top directory of the file system that holds path: the highest folder on the same device.
std::string TopDirectoryOf(const std::string& folder, dev_t device) {
    std::string top = folder;
    // Climbs while the parent is on the same device, so "/mnt/d/x/y" on a drive mounted at
    // "/mnt/d" stops at "/mnt/d".
    while (top != "/") {
        std::string parent = CopyNames::ParentOf(top);
        struct stat status;
        if (::stat(parent.c_str(), &status) != 0 || status.st_dev != device) break;
        top = parent;
    }
    return top;
}

std::optional<std::string> RealFolder(const std::string& folder) {
    char resolved[PATH_MAX];
    if (!::realpath(folder.c_str(), resolved)) return std::nullopt;
    return std::string(resolved);
}

// "name.ext" for attempt 1, then "name.2.ext", "name.3.ext", ...
std::string TrashName(const std::string& base, int attempt) {
    // The base is cut to 200 bytes before the number is added, e.g. "report.txt" attempt 3 gives
    // "report.3.txt"; ".bashrc" (dot at 0) gives ".bashrc.3" and "Makefile" gives "Makefile.3".
    std::string name = base.substr(0, kLongestTrashName);
    if (attempt <= 1) return name;
    std::size_t dot = name.rfind('.');
    if (dot == 0 || dot == std::string::npos) return name + "." + std::to_string(attempt);
    return name.substr(0, dot) + "." + std::to_string(attempt) + name.substr(dot);
}

int MakeParentFolders(const std::string& path) {
    std::string parent = CopyNames::ParentOf(path);
    if (parent.empty() || parent == "/") return 0;
    struct stat status;
    if (::stat(parent.c_str(), &status) == 0) return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
    int error = MakeParentFolders(parent);
    if (error != 0) return error;
    // Mode 0777 is reduced by the process umask; EEXIST is accepted in case another process made
    // the folder meanwhile.
    if (::mkdir(parent.c_str(), 0777) != 0 && errno != EEXIST) return LastError();
    return 0;
}

}  // namespace

std::optional<TrashDirectory> TrashOperations::TrashFor(const std::string& path, int& error) {
    struct stat item;
    if (::lstat(path.c_str(), &item) != 0) {
        error = LastError();
        return std::nullopt;
    }
    TrashDirectory home = TrashDirectory::Home();
    // Items on the home trash's device go there, as compared with the nearest existing part of its
    // path, so a home trash not made yet still matches.
    if (DeviceOfNearest(home.Root()) == item.st_dev) {
        error = MakeTrashFolders(home);
        if (error != 0) return std::nullopt;
        return home;
    }
    // The parent is resolved with realpath so that the top directory is found from the real
    // location, not through links.
    std::optional<std::string> folder = RealFolder(CopyNames::ParentOf(path));
    if (!folder) {
        error = LastError();
        return std::nullopt;
    }
    std::string top = TopDirectoryOf(*folder, item.st_dev);
    uid_t uid = ::getuid();
    // A shared, sticky $top/.Trash gets our $uid folder; otherwise $top/.Trash-$uid.
    std::string shared = CopyNames::Join(top, ".Trash");
    struct stat sharedStatus;
    // The made folder is not taken on trust: `OnTopDirectory` below applies the ownership, link
    // and sticky checks again.
    if (::lstat(shared.c_str(), &sharedStatus) == 0 && S_ISDIR(sharedStatus.st_mode) && (sharedStatus.st_mode & S_ISVTX))
        MakeFolder(CopyNames::Join(shared, std::to_string(uid)));
    else
        MakeFolder(CopyNames::Join(top, ".Trash-" + std::to_string(uid)));
    // The first candidate that gets its files/ and info/ wins; EACCES when none does.
    for (const TrashDirectory& trash : TrashDirectory::OnTopDirectory(top, uid)) {
        if (MakeTrashFolders(trash) == 0) {
            error = 0;
            return trash;
        }
    }
    error = EACCES;
    return std::nullopt;
}

StepOutcome TrashOperations::MoveToTrash(const std::string& path) {
    std::optional<TrashDirectory> trash;
    StepOutcome found = control_.Persist(path, "move to the trash", [&] {
        int error = 0;
        trash = CachedTrashFor(path, error);
        return error;
    });
    if (found != StepOutcome::Done) return found;
    // Both directions are refused: the item inside the trash, and a folder that contains the
    // trash.
    if (CopyNames::IsWithin(path, trash->Root()) || CopyNames::IsWithin(trash->Root(), path))
        return control_.Refuse(path, "move to the trash", "The trash cannot go into the trash");
    return control_.Persist(path, "move to the trash", [&] { return PlaceInTrash(path, *trash); });
}

std::optional<TrashDirectory> TrashOperations::CachedTrashFor(const std::string& path, int& error) {
    struct stat item;
    if (::lstat(path.c_str(), &item) != 0) {
        error = LastError();
        return std::nullopt;
    }
    // Keyed by device only; any item on the cached device reuses that trash without new checks.
    if (cachedTrash_ && cachedDevice_ == item.st_dev) {
        error = 0;
        return cachedTrash_;
    }
    std::optional<TrashDirectory> trash = TrashFor(path, error);
    if (trash) {
        cachedDevice_ = item.st_dev;
        cachedTrash_ = trash;
    }
    return trash;
}

std::optional<std::string> TrashOperations::CachedRealFolder(const std::string& folder) {
    // Keyed by the unresolved folder string, so items of one folder share a single realpath call.
    if (!cachedFolder_.empty() && folder == cachedFolder_) return cachedRealFolder_;
    std::optional<std::string> real = RealFolder(folder);
    if (real) {
        cachedFolder_ = folder;
        cachedRealFolder_ = *real;
    }
    return real;
}

int TrashOperations::PlaceInTrash(const std::string& path, const TrashDirectory& trash) {
    std::optional<std::string> folder = CachedRealFolder(CopyNames::ParentOf(path));
    if (!folder) return LastError();
    std::string original = CopyNames::Join(*folder, CopyNames::BaseName(path));
    std::string recorded = original;
    const std::string& top = trash.TopDirectory();
    // Drive trashes record paths relative to their top, e.g. top "/mnt/d" and "/mnt/d/docs/a" give
    // "docs/a", and top "/" drops only the leading slash; the home trash keeps absolute paths.
    if (trash.Root() != homeTrashRoot_ && CopyNames::IsWithin(original, top) && original != top)
        recorded = original.substr(top == "/" ? 1 : top.size() + 1);
    std::string info = InfoText(recorded, LocalDeletionDate(std::time(nullptr)));
    std::string base = CopyNames::BaseName(path);
    for (int attempt = 1; attempt <= kMostNameAttempts; ++attempt) {
        std::string name = TrashName(base, attempt);
        std::string infoPath = trash.InfoFolder() + "/" + name + ".trashinfo";
        // O_EXCL makes creating the info file reserve the name, so two movers never pick the same
        // one; O_NOFOLLOW refuses a link planted there.
        int descriptor = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (descriptor < 0) {
            if (errno == EEXIST) continue;
            return LastError();
        }
        int error = WriteAll(descriptor, info);
        if (::close(descriptor) != 0 && error == 0) error = LastError();
        std::string filePath = trash.FilesFolder() + "/" + name;
        // The item is moved only after its info is fully written, so no file in files/ lacks its
        // info from this step.
        if (error == 0) error = RenameWithoutReplacing(path, filePath);
        if (error == 0) return 0;
        ::unlink(infoPath.c_str());
        if (error != EEXIST) return error;  // an orphan in files/ holds the name: take the next
    }
    // Every one of the 10000 names was taken.
    return EEXIST;
}

StepOutcome TrashOperations::Purge(const std::string& filePath) {
    std::optional<TrashEntry> entry = TrashDirectory::EntryAt(filePath);
    if (!entry) return control_.Refuse(filePath, "delete", "This item is not in the trash");
    // The file tree goes first; if that stops, the info file stays, so the entry is still listed
    // with its origin.
    StepOutcome removed = FileTreeRemover(control_).Remove(filePath);
    if (removed != StepOutcome::Done) return removed;
    return control_.Persist(entry->infoPath, "delete", [&] {
        // An info file already gone is not an error.
        return ::unlink(entry->infoPath.c_str()) == 0 || errno == ENOENT ? 0 : LastError();
    });
}

StepOutcome TrashOperations::Restore(const std::string& filePath, std::string& restoredPath) {
    std::optional<TrashEntry> entry = TrashDirectory::EntryAt(filePath);
    if (!entry) return control_.Refuse(filePath, "restore", "This item is not in the trash");
    if (!entry->originalPath) return control_.Refuse(filePath, "restore", "Nothing says where this item came from");
    const std::string& original = *entry->originalPath;
    struct stat status;
    // lstat, so even a dangling link at the original place blocks the restore.
    if (::lstat(original.c_str(), &status) == 0)
        return control_.Refuse(original, "restore", "An item of that name is already there");
    StepOutcome parents = control_.Persist(original, "restore", [&] { return MakeParentFolders(original); });
    if (parents != StepOutcome::Done) return parents;
    StepOutcome moved = FileTreeMover(control_).Move(filePath, original);
    if (moved != StepOutcome::Done) return moved;
    // Set only once the move succeeded, before the info file is removed.
    restoredPath = original;
    return control_.Persist(entry->infoPath, "restore", [&] {
        return ::unlink(entry->infoPath.c_str()) == 0 || errno == ENOENT ? 0 : LastError();
    });
}

std::string TrashOperations::InfoText(std::string_view originalPath, std::string_view deletionDate) {
    // Example: "/home/u/a b.txt" and a date give "[Trash
    // Info]\nPath=/home/u/a%20b.txt\nDeletionDate=…\n".
    return "[Trash Info]\nPath=" + PercentEncode(originalPath) + "\nDeletionDate=" + std::string(deletionDate) + "\n";
}

std::string TrashOperations::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    // Bytes are taken as unsigned, so "é" (bytes C3 A9) gives "%C3%A9"; '/' stays literal.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          std::string_view("-_.!~*'()/").find(char(c)) != std::string_view::npos;
        if (unreserved) {
            encoded += char(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    return encoded;
}

std::string TrashOperations::LocalDeletionDate(time_t when) {
    std::tm local{};
    ::localtime_r(&when, &local);
    char text[32];
    // Local time with no zone, the form `ParseDeletionDate` reads back through mktime.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

}  // namespace quorvane
