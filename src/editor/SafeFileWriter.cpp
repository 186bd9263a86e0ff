#include "editor/SafeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "shell/ExtendedAttributes.h"
#include "shell/RegularFile.h"

namespace quorvane {

namespace {

constexpr const char* kCreateTemporaryStep = "create temporary file";
constexpr const char* kKeepOwnerStep = "keep owner";
// How many bytes of the file's name the temporary name repeats: enough to
// recognise a leftover, short enough for a name of any length.
constexpr std::size_t kTemporaryNameStem = 32;
constexpr int kMaxLinkHops = 40;  // as the kernel's limit

FileSaveResult Failure(SaveMethod method, const char* step, int error) {
    FileSaveResult result;
    result.method = method;
    result.error = error;
    result.failedStep = step;
    return result;
}

FileSaveResult Success(SaveMethod method) {
    FileSaveResult result;
    result.ok = true;
    result.method = method;
    return result;
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// "." + the name's first bytes, cut where a character starts, + ".XXXXXX".
std::string TemporaryNamePattern(const std::string& path) {
    std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    std::size_t keep = std::min(name.size(), kTemporaryNameStem);
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    return FolderOf(path) + "/." + name.substr(0, keep) + ".XXXXXX";
}

// The file a save writes: the end of a chain of symbolic links. It need not
// exist: a dangling link is saved through, creating its target, so the
// link is never replaced. 0, or ELOOP for a chain that does not end.
int FollowLinks(const std::string& requested, std::string& path) {
    path = requested;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        char target[PATH_MAX];
        ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        // Not a link (or not there): this is the file; other errors surface when it is opened.
        if (length < 0) return 0;
        if (static_cast<std::size_t>(length) == sizeof target) return ENAMETOOLONG;
        std::string next(target, static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
    }
    return ELOOP;
}

// The replacement takes the replaced file's owner and group, its extended
// attributes (the ACL among them) and then its mode (a change of owner
// clears set-id bits). Returns the failing step, nullptr when all was kept.
const char* KeepAttributes(int from, int to, int& error) {
    struct stat old {};
    if (::fstat(from, &old) != 0) {
        error = errno;
        return "stat";
    }
    if (::fchown(to, old.st_uid, old.st_gid) != 0) {
        error = errno;
        return kKeepOwnerStep;
    }
    if ((error = CopyExtendedAttributes(from, to)) != 0) return "copy extended attributes";
    if (::fchmod(to, old.st_mode & 07777) != 0) {
        error = errno;
        return "set permissions";
    }
    return nullptr;
}

// Unnamed files are named through /proc; without it they cannot be kept.
bool UnnamedFilesWork() {
    static const bool work = ::access("/proc/self/fd", X_OK) == 0;
    return work;
}

// Links the unnamed file fd into its folder under a fresh name from pattern
// (its last six bytes replaced); 0, or errno.
int NameUnnamedFile(int fd, const std::string& pattern, std::string& name) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = pattern.substr(0, pattern.size() - 6);
        for (int letter = 0; letter < 6; ++letter) name += kLetters[random() % (sizeof kLetters - 1)];
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

// Writes the new contents to fd, flushes them and gives fd the old file's
// attributes, or a new file's default mode; the step that failed, or nullptr.
const char* FillTemporary(int fd, std::string_view bytes, int existingFd, int& error) {
    if ((error = WriteAll(fd, bytes)) != 0) return "write";
    if (::fsync(fd) != 0) {
        error = errno;
        return "flush";
    }
    if (existingFd >= 0) return KeepAttributes(existingFd, fd, error);
    mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) {
        error = errno;
        return "set permissions";
    }
    return nullptr;
}

}  // namespace

SaveMethod SafeFileWriter::ChooseMethod(unsigned long linkCount, bool folderTakesNewFile) {
    if (linkCount > 1 || !folderTakesNewFile) return SaveMethod::InPlace;
    return SaveMethod::ReplaceByRename;
}

FileSaveResult SafeFileWriter::Write(const std::string& requestedPath, std::string_view bytes) {
    const SaveMethod method = SaveMethod::ReplaceByRename;
    std::string path;
    if (int error = FollowLinks(requestedPath, path); error != 0) return Failure(method, "follow link", error);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) return Failure(method, "stat", errno);
        return WriteByRename(path, bytes, -1);
    }
    if (!S_ISREG(info.st_mode)) return Failure(method, "stat", EISDIR);
    // A file the user may not open for writing is not replaced either.
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return Failure(method, "open", errno);
    FileSaveResult result = WriteExisting(fd, path, bytes);
    if (::close(fd) != 0 && result.ok) return Failure(result.method, "close", errno);
    return result;
}

FileSaveResult SafeFileWriter::WriteExisting(int fd, const std::string& path, std::string_view bytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Failure(SaveMethod::ReplaceByRename, "stat", errno);
    if (!S_ISREG(info.st_mode)) return Failure(SaveMethod::ReplaceByRename, "stat", EISDIR);
    bool folderWritable = ::access(FolderOf(path).c_str(), W_OK | X_OK) == 0;
    if (ChooseMethod(static_cast<unsigned long>(info.st_nlink), folderWritable) == SaveMethod::InPlace)
        return WriteInPlace(fd, bytes);
    FileSaveResult result = WriteByRename(path, bytes, fd);
    // A folder that refuses new files although access() said yes (a
    // read-only mount, a quota), or a replacement that could not keep the
    // file's owner: the file itself may still be rewritten.
    bool folderRefused = !result.ok && result.failedStep == kCreateTemporaryStep &&
                         (result.error == EACCES || result.error == EROFS || result.error == EPERM);
    bool ownerLost = !result.ok && result.failedStep == kKeepOwnerStep;
    if (folderRefused || ownerLost) return WriteInPlace(fd, bytes);
    return result;
}

FileSaveResult SafeFileWriter::WriteByRename(const std::string& path, std::string_view bytes, int existingFd) {
    const SaveMethod method = SaveMethod::ReplaceByRename;
    const std::string pattern = TemporaryNamePattern(path);
    // Unnamed until whole and flushed where the file system offers it, so that
    // a save cut short (killed, power lost) leaves nothing behind; else under a
    // hidden name from the start.
    int fd = UnnamedFilesWork() ? ::open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600) : -1;
    bool named = fd < 0;
    std::string temp = pattern;
    if (named && (fd = ::mkostemp(temp.data(), O_CLOEXEC)) < 0) return Failure(method, kCreateTemporaryStep, errno);
    auto fail = [&](const char* step, int error) {
        ::close(fd);
        if (named) ::unlink(temp.c_str());
        return Failure(method, step, error);
    };
    int error = 0;
    if (const char* step = FillTemporary(fd, bytes, existingFd, error)) return fail(step, error);
    if (!named) {
        if ((error = NameUnnamedFile(fd, pattern, temp)) != 0) return fail(kCreateTemporaryStep, error);
        named = true;
    }
    if (::close(fd) != 0) {
        int closeError = errno;
        ::unlink(temp.c_str());
        return Failure(method, "close", closeError);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int renameError = errno;
        ::unlink(temp.c_str());
        return Failure(method, "replace", renameError);
    }
    return Success(method);
}

FileSaveResult SafeFileWriter::WriteInPlace(int fd, std::string_view bytes) {
    const SaveMethod method = SaveMethod::InPlace;
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Failure(method, "stat", errno);
    auto oldSize = static_cast<unsigned long long>(info.st_size);
    if (bytes.size() > oldSize) {
        // Claim the growth first: when the disc cannot hold it nothing is touched.
        struct statvfs space {};
        if (::fstatvfs(fd, &space) != 0) return Failure(method, "check free space", errno);
        unsigned long long available = static_cast<unsigned long long>(space.f_bavail) * space.f_frsize;
        if (bytes.size() - oldSize > available) return Failure(method, "check free space", ENOSPC);
        int reserved = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL)
            return Failure(method, "reserve space", reserved);
    }
    int error = 0;
    if (::lseek(fd, 0, SEEK_SET) != 0) return Failure(method, "write", errno);
    if ((error = WriteAll(fd, bytes)) != 0) return Failure(method, "write", error);
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return Failure(method, "truncate", errno);
    if (::fsync(fd) != 0) return Failure(method, "flush", errno);
    return Success(method);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, int& error) {
    // The file the user opened: a link to a file opens that file.
    error = ReadRegularFile(path, FinalLink::Follow, std::numeric_limits<std::size_t>::max(), bytes);
    return error == 0;
}

}  // namespace quorvane
