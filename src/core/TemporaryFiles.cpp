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
    std::string folder = (configured && *configured == '/') ? configured : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

void TemporaryFiles::DeleteAll() {
    for (const std::string& path : paths_) (void)::unlink(path.c_str());
    paths_.clear();
}

}  // namespace quorvane
