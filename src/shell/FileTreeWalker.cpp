/*
 * Walks a tree through directory descriptors and reports each entry to a sink. Walk opens the
 * parent of the root as an O_PATH anchor. Visit then looks at an entry with statx without
 * following it, marks mount points, and calls Enter. Descend opens a folder relative to its
 * parent, checks that it is the folder that was looked at, and reads every name before it visits
 * any of them. After the children it calls Leave. path_ is one shared buffer that each child
 * extends and then cuts back. rootDevice_ is set at depth 0 for the device-based mount test. The
 * sink's answers choose retry, skip or stop at each failure.
 */
#include "shell/FileTreeWalker.h"

#include <dirent.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "shell/CopyNames.h"
#include "shell/FileDescriptor.h"

namespace quorvane {
namespace {

constexpr unsigned kWanted = STATX_BASIC_STATS | STATX_BTIME;

int LastError() { return errno != 0 ? errno : EIO; }

dev_t DeviceOf(const struct statx& status) { return ::makedev(status.stx_dev_major, status.stx_dev_minor); }

// The kernel says which folders are mount roots (bind mounts of the same file system too);
// where it cannot, a change of device is the sign.
bool IsMountRoot(const struct statx& status, dev_t rootDevice) {
    // The mask says whether the kernel filled in the mount-root bit. Only when it did not is the
    // device compared instead.
    if (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) return (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    return DeviceOf(status) != rootDevice;
}

struct ListedName {
    std::string name;
    unsigned char type;  // d_type; DT_UNKNOWN where the file system does not say
};

// Reads every name of an open folder stream. Returns 0 or an errno (names read so far are kept).
int ReadNames(DIR* stream, std::vector<ListedName>& names) {
    // A retry after a read error calls this again. Clearing and rewinding start the list over, so
    // no name appears twice.
    names.clear();
    ::rewinddir(stream);
    for (;;) {
        // readdir returns null both at the end and on error, and only errno tells the two apart.
        errno = 0;
        dirent* entry = ::readdir(stream);
        if (!entry) return errno;
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        names.push_back({name, entry->d_type});
    }
}

}  // namespace

struct stat StatOf(const struct statx& status) {
    // Fields that statx does not supply stay zero because of the {} initialiser.
    struct stat classic {};
    classic.st_dev = DeviceOf(status);
    classic.st_ino = status.stx_ino;
    classic.st_mode = status.stx_mode;
    classic.st_nlink = status.stx_nlink;
    classic.st_uid = status.stx_uid;
    classic.st_gid = status.stx_gid;
    classic.st_rdev = ::makedev(status.stx_rdev_major, status.stx_rdev_minor);
    classic.st_size = off_t(status.stx_size);
    classic.st_blksize = blksize_t(status.stx_blksize);
    classic.st_blocks = blkcnt_t(status.stx_blocks);
    classic.st_atim = {status.stx_atime.tv_sec, status.stx_atime.tv_nsec};
    classic.st_mtim = {status.stx_mtime.tv_sec, status.stx_mtime.tv_nsec};
    classic.st_ctim = {status.stx_ctime.tv_sec, status.stx_ctime.tv_nsec};
    return classic;
}

FileTreeWalker::Result FileTreeWalker::Walk(const std::string& path) {
    path_ = CopyNames::WithoutTrailingSlash(path);
    std::string parent = CopyNames::ParentOf(path_);
    std::string name = CopyNames::BaseName(path_);
    if (name.empty()) name = ".";  // the root folder "/"
    int parentFd = -1;
    for (;;) {
        // The parent serves only as an anchor for the *at calls. An empty parent means the name is
        // relative to the current folder.
        parentFd = ::open(parent.empty() ? "." : parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (parentFd >= 0) break;
        struct statx unknown {};
        WalkEntry entry;
        entry.name = name;
        entry.path = &path_;
        entry.status = &unknown;
        WalkStep step = sink_.Failed({WalkFailure::Stage::Look, LastError(), &entry});
        if (step == WalkStep::Stop) return Result::Stopped;
        // Any answer other than Retry or Stop ends the walk as Done, with nothing reported.
        if (step != WalkStep::Retry) return Result::Done;
    }
    // The holder keeps the parent descriptor open for the whole walk and closes it when Walk
    // returns.
    FileDescriptor parentHolder(parentFd);
    return Visit(parentFd, name, DT_UNKNOWN, 0) == WalkStep::Stop ? Result::Stopped : Result::Done;
}

WalkStep FileTreeWalker::Visit(int parentFd, std::string_view name, unsigned char listedType, int depth) {
    struct statx status {};
    WalkEntry entry;
    entry.parentFd = parentFd;
    entry.name = name;
    entry.path = &path_;
    entry.status = &status;
    entry.depth = depth;
    WalkStep looked = Look(entry, status, listedType);
    // A skipped Look failure comes back as SkipFolder, and Visit turns it into Continue so the
    // siblings are still visited.
    if (looked != WalkStep::Continue) return looked == WalkStep::Stop ? WalkStep::Stop : WalkStep::Continue;
    // The root is never treated as a mount point. Its device is the one deeper folders are
    // compared with.
    if (depth == 0) rootDevice_ = DeviceOf(status);
    entry.mountPoint = depth > 0 && entry.IsFolder() && IsMountRoot(status, rootDevice_);
    if (sink_.Cancelled()) return WalkStep::Stop;
    WalkStep step = sink_.Enter(entry);
    if (step == WalkStep::Stop) return step;
    // For a non-folder, every answer from Enter except Stop leads to the same place.
    if (step == WalkStep::SkipFolder || !entry.IsFolder() || (entry.mountPoint && !options_.crossFileSystems))
        return WalkStep::Continue;
    return Descend(entry);
}

WalkStep FileTreeWalker::Look(WalkEntry& entry, struct statx& status, unsigned char listedType) {
    bool folderOrUnknown = listedType == DT_DIR || listedType == DT_UNKNOWN;
    if (!options_.lookAtEveryEntry && !folderOrUnknown) {
        status.stx_mask = STATX_TYPE;
        // DTTOIF turns the listed d_type into mode bits, for example DT_REG into S_IFREG, so
        // IsFolder still works.
        status.stx_mode = DTTOIF(listedType);
        return WalkStep::Continue;
    }
    for (;;) {
        // AT_NO_AUTOMOUNT keeps the look from triggering an automount.
        if (::statx(entry.parentFd, entry.name.data(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kWanted,
                    &status) == 0)
            return WalkStep::Continue;
        WalkStep step = sink_.Failed({WalkFailure::Stage::Look, LastError(), &entry});
        if (step != WalkStep::Retry) return step == WalkStep::Stop ? WalkStep::Stop : WalkStep::SkipFolder;
    }
}

// Opens the folder that was looked at, relative to its parent, never through a link; a folder
// put in its place meanwhile is refused (EAGAIN) rather than walked. Returns -1 when the sink gave up.
int FileTreeWalker::OpenFolder(WalkEntry& folder, WalkStep& step) {
    for (;;) {
        int error = 0;
        // With O_NOFOLLOW, a symbolic link put in the folder's place fails here instead of being
        // entered.
        int fd = ::openat(folder.parentFd, folder.name.data(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            error = LastError();
        } else {
            struct stat opened;
            if (::fstat(fd, &opened) != 0)
                error = LastError();
            else if (opened.st_ino != folder.status->stx_ino || opened.st_dev != DeviceOf(*folder.status))
                error = EAGAIN;
            if (error == 0) return fd;
            ::close(fd);
        }
        step = sink_.Failed({WalkFailure::Stage::Open, error, &folder});
        if (step != WalkStep::Retry) return -1;
    }
}

WalkStep FileTreeWalker::Descend(WalkEntry& folder) {
    WalkStep step = WalkStep::Continue;
    int fd = OpenFolder(folder, step);
    // When the folder cannot be opened, neither its children nor Leave are reported for it.
    if (fd < 0) return step == WalkStep::Stop ? WalkStep::Stop : WalkStep::Continue;
    DIR* stream = ::fdopendir(fd);
    if (!stream) {
        // Only when memory runs out: the folder is reported as unreadable.
        int error = LastError();
        ::close(fd);
        step = sink_.Failed({WalkFailure::Stage::Read, error, &folder});
        return step == WalkStep::Stop ? WalkStep::Stop : WalkStep::Continue;
    }
    // The descriptor belongs to the stream. Sinks may use it during the children and in Leave,
    // until closedir.
    folder.folderFd = ::dirfd(stream);
    std::vector<ListedName> names;
    for (;;) {
        int error = ReadNames(stream, names);
        if (error == 0) break;
        step = sink_.Failed({WalkFailure::Stage::Read, error, &folder});
        if (step == WalkStep::Stop) break;
        // When a read error is skipped, the walk goes on with the names read before the error.
        if (step != WalkStep::Retry) break;  // go on with the names read
    }
    std::size_t length = path_.size();
    for (const ListedName& child : names) {
        if (step == WalkStep::Stop) break;
        // No second slash is added when path_ already ends in one.
        if (path_.empty() || path_.back() != '/') path_ += '/';
        path_ += child.name;
        step = Visit(folder.folderFd, child.name, child.type, folder.depth + 1);
        path_.resize(length);
    }
    // Leave is not called once anything below has said Stop.
    if (step != WalkStep::Stop) step = sink_.Leave(folder);
    ::closedir(stream);
    // closedir has closed this descriptor, so the entry no longer offers it.
    folder.folderFd = -1;
    return step == WalkStep::Stop ? WalkStep::Stop : WalkStep::Continue;
}

}  // namespace quorvane
