#include "editor/SafeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <limits>
#include <vector>

#include "shell/RegularFile.h"

namespace quorvane {

namespace {

FileSaveResult Failure(SaveMethod method, const char* step, int error) {
    FileSaveResult result;
    result.method = method;
    result.error = error;
    result.failedStep = step;
    return result;
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a save writes: the final target of a chain of symbolic links.
std::string SaveTarget(const std::string& path) {
    char resolved[PATH_MAX];
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && ::realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

}  // namespace

SaveMethod SafeFileWriter::ChooseMethod(unsigned long linkCount, bool folderTakesNewFile) {
    if (linkCount > 1 || !folderTakesNewFile) return SaveMethod::InPlace;
    return SaveMethod::ReplaceByRename;
}

FileSaveResult SafeFileWriter::Write(const std::string& requestedPath, std::string_view bytes) {
    std::string path = SaveTarget(requestedPath);
    struct stat info {};
    bool exists = ::stat(path.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) return Failure(SaveMethod::ReplaceByRename, "stat", errno);
    if (exists && !S_ISREG(info.st_mode)) return Failure(SaveMethod::ReplaceByRename, "stat", EISDIR);
    unsigned long links = exists ? static_cast<unsigned long>(info.st_nlink) : 1;
    bool folderWritable = ::access(FolderOf(path).c_str(), W_OK | X_OK) == 0;
    if (exists && ChooseMethod(links, folderWritable) == SaveMethod::InPlace) return WriteInPlace(path, bytes);
    FileSaveResult result = WriteByRename(path, bytes, exists ? static_cast<int>(info.st_mode & 07777) : -1, exists);
    // A folder that refuses new files although access() said yes (a
    // read-only mount, a quota): an existing file may still be rewritten.
    bool folderRefused = !result.ok && result.failedStep == "create temporary file" &&
                         (result.error == EACCES || result.error == EROFS || result.error == EPERM);
    if (folderRefused && exists) return WriteInPlace(path, bytes);
    return result;
}

FileSaveResult SafeFileWriter::WriteByRename(const std::string& path, std::string_view bytes, int mode, bool exists) {
    const SaveMethod method = SaveMethod::ReplaceByRename;
    std::string baseName = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    std::string pattern = FolderOf(path) + "/." + baseName + ".XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return Failure(method, "create temporary file", errno);
    auto fail = [&](const char* step, int error) {
        ::close(fd);
        ::unlink(temp.data());
        return Failure(method, step, error);
    };
    int error = 0;
    if (!WriteAll(fd, bytes, error)) return fail("write", error);
    if (::fsync(fd) != 0) return fail("flush", errno);
    if (exists) {
        struct stat old {};
        if (::stat(path.c_str(), &old) == 0 && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Another owner cannot be kept by an ordinary user; the group may still be.
            [[maybe_unused]] int groupKept = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        }
        if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) return fail("set permissions", errno);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, 0666 & ~mask) != 0) return fail("set permissions", errno);
    }
    if (::close(fd) != 0) {
        int closeError = errno;
        ::unlink(temp.data());
        return Failure(method, "close", closeError);
    }
    if (::rename(temp.data(), path.c_str()) != 0) {
        int renameError = errno;
        ::unlink(temp.data());
        return Failure(method, "replace", renameError);
    }
    FileSaveResult result;
    result.ok = true;
    result.method = method;
    return result;
}

FileSaveResult SafeFileWriter::WriteInPlace(const std::string& path, std::string_view bytes) {
    const SaveMethod method = SaveMethod::InPlace;
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return Failure(method, "open", errno);
    auto fail = [&](const char* step, int error) {
        ::close(fd);
        return Failure(method, step, error);
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail("stat", errno);
    auto oldSize = static_cast<unsigned long long>(info.st_size);
    if (bytes.size() > oldSize) {
        // Claim the growth first: when the disc cannot hold it nothing is touched.
        struct statvfs space {};
        if (::fstatvfs(fd, &space) != 0) return fail("check free space", errno);
        unsigned long long available = static_cast<unsigned long long>(space.f_bavail) * space.f_frsize;
        if (bytes.size() - oldSize > available) return fail("check free space", ENOSPC);
        int reserved = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) return fail("reserve space", reserved);
    }
    int error = 0;
    if (!WriteAll(fd, bytes, error)) return fail("write", error);
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return fail("truncate", errno);
    if (::fsync(fd) != 0) return fail("flush", errno);
    if (::close(fd) != 0) return Failure(method, "close", errno);
    FileSaveResult result;
    result.ok = true;
    result.method = method;
    return result;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, int& error) {
    // The file the user opened: a link to a file opens that file.
    error = ReadRegularFile(path, FinalLink::Follow, std::numeric_limits<std::size_t>::max(), bytes);
    return error == 0;
}

}  // namespace quorvane
