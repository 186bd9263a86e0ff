#pragma once
// The names in one folder (bytes, without "." and ".."), read whole before
// anything in the folder changes. The folder itself is never reached through
// a symbolic link (one put in its place meanwhile fails with ELOOP or
// ENOTDIR). Returns 0 or an errno.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

inline int ReadFolderNames(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) return errno != 0 ? errno : EIO;
    DIR* stream = ::fdopendir(descriptor);
    if (!stream) {
        int error = errno != 0 ? errno : EIO;
        ::close(descriptor);
        return error;
    }
    int error = 0;
    for (;;) {
        errno = 0;
        dirent* entry = ::readdir(stream);
        if (!entry) {
            error = errno;
            break;
        }
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(stream);
    return error;
}

}  // namespace quorvane
