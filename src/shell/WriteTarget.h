#pragma once
// Opening a file that is written whole from its start (the chunks of a split,
// the target of a merge). A final symbolic link is never written through: an
// existing link is replaced by the new file and its target left alone. A fifo
// or device at the name is refused without blocking, and so is a file that is
// also being read (same device and inode), which truncating would destroy.
#include <sys/types.h>

#include <string>
#include <vector>

namespace quorvane {

// Not an errno: the target is one of the files being read.
inline constexpr int kTargetIsBeingRead = -2;

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// What lies at a path now, without following a final link (a link counts as File).
enum class TargetKind { Missing, File, Folder, Other };
TargetKind TargetKindOf(const std::string& path);

// The files a path stands for: its own entry, and the file a final link leads
// to. Empty when nothing is there.
std::vector<FileIdentity> IdentitiesOf(const std::string& path);
// The identity of an open file; {} when fstat fails.
FileIdentity IdentityOf(int fd);

// Opens path for writing, created or truncated to length 0: 0 with fd set, or
// the errno of the failing call, kNotRegularFile or kTargetIsBeingRead (fd -1).
int OpenWriteTarget(const std::string& path, const std::vector<FileIdentity>& beingRead, int& fd);

}  // namespace quorvane
