#pragma once
// The names in one folder (bytes, without "." and ".."), read whole before
// anything in the folder changes. Returns 0 or an errno.
#include <dirent.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

inline int ReadFolderNames(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    DIR* stream = ::opendir(folder.c_str());
    if (!stream) return errno != 0 ? errno : EIO;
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
