/*
 * Decides containment by walking up from the folder through ".." one open descriptor at a time,
 * comparing each level's device and inode with those of outerStatus, until it finds a match,
 * reaches the root, or cannot open or stat a level.
 */
#include "shell/FolderWithin.h"

#include <fcntl.h>
#include <unistd.h>

namespace quorvane {
namespace {

constexpr int kDeepestFolder = 4096;  // more levels than any path can have

}  // namespace

bool FolderLiesWithin(const std::string& path, const struct stat& outerStatus) {
    int current = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat status;
    // An open or fstat failure ends the loop and gives false, as does reaching the level cap.
    for (int level = 0; current >= 0 && level < kDeepestFolder && ::fstat(current, &status) == 0; ++level) {
        if (status.st_dev == outerStatus.st_dev && status.st_ino == outerStatus.st_ino) {
            ::close(current);
            return true;
        }
        int parent = ::openat(current, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(current);
        current = parent;
        struct stat parentStatus;
        // The root is recognized by its parent having its own device and inode; without this check
        // the walk would repeat on "/" until the cap.
        if (current >= 0 && ::fstat(current, &parentStatus) == 0 && parentStatus.st_dev == status.st_dev &&
            parentStatus.st_ino == status.st_ino)
            break;  // "/" is its own parent
    }
    if (current >= 0) ::close(current);
    return false;
}

}  // namespace quorvane
