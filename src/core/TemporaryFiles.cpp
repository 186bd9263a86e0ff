/*
 * Keeps one process-wide list of temporary paths. FixedPath builds and registers a name's path on
 * its first request only, and DeleteAll unlinks every registered path and empties both maps.
 */
#include "core/TemporaryFiles.h"

#include <unistd.h>

#include <cstdlib>

namespace quorvane {

TemporaryFiles& TemporaryFiles::Instance() {
    static TemporaryFiles instance;
    return instance;
}

std::string TemporaryFiles::Folder() {
    const char* configured = std::getenv("TMPDIR");
    // A relative or empty TMPDIR is ignored, and trailing slashes are trimmed: "/var/tmp//"
    // becomes "/var/tmp", while "/" stays "/".
    std::string folder = (configured && *configured == '/') ? configured : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

const std::string& TemporaryFiles::FixedPath(const std::string& name) {
    auto [entry, added] = fixedPaths_.try_emplace(name);
    if (added) {
        entry->second = Folder() + "/" + name;
        Register(entry->second);
    }
    return entry->second;
}

void TemporaryFiles::DeleteAll() {
    for (const std::string& path : paths_) (void)::unlink(path.c_str());
    paths_.clear();
    fixedPaths_.clear();
}

}  // namespace quorvane
