#pragma once
// rename(2) that never replaces an item at the new path: renameat2 with
// RENAME_NOREPLACE, and where the file system does not offer that flag (NFS,
// CIFS, many FUSE mounts) a hard link and unlink for anything but a folder
// (a link fails on a taken name) and a look before the rename for folders
// (the gap is the file system's limit). Moves, renames and the trash use it.
#include <string>

namespace quorvane {

// 0, or the errno (EEXIST when to is taken; EXDEV across file systems).
int RenameWithoutReplacing(const std::string& from, const std::string& to);

}  // namespace quorvane
