#pragma once
// The one walk over a tree of the file system, for every command that works
// on a whole tree (delete, shred, hard-linking trees, folder statistics, find
// files, properties). It goes by directory descriptors: each folder is opened
// relative to its parent (openat with O_NOFOLLOW | O_DIRECTORY) and checked to
// be the folder that was looked at, every entry is looked at without
// following it (statx), so a folder swapped for a link meanwhile is never
// followed and no path is resolved twice. Symbolic links are reported as
// themselves. A folder on which another file system is mounted (a mount point
// inside the tree, bind mounts included) is reported and not entered unless
// crossing is asked for.
//
// Each entry goes to a sink: Enter before a folder's contents (pre-order),
// Leave after them (post-order), Failed for what could not be looked at,
// opened or read. Names are bytes as the folder lists them; the names of a
// folder are read whole before any of them is reported, so a sink may remove
// or create entries as it goes.
#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <string_view>

namespace quorvane {

struct WalkEntry {
    int parentFd = AT_FDCWD;  // the open folder holding the entry, for the *at calls
    std::string_view name;    // its name in that folder (bytes; name.data() ends with a NUL for the *at calls)
    const std::string* path = nullptr;  // the root's path joined with the names below it, for messages
    const struct statx* status = nullptr;  // not followed; see WalkOptions::lookAtEveryEntry
    int depth = 0;                         // 0 for the root
    // A folder on which another file system is mounted: entered only with crossFileSystems.
    bool mountPoint = false;
    // During Leave (and the walk below it): the folder's own open descriptor; -1 otherwise.
    int folderFd = -1;

    bool IsFolder() const { return S_ISDIR(status->stx_mode); }
    const std::string& Path() const { return *path; }
};

// What a sink wants next. Enter: Continue, SkipFolder (do not enter it), Stop (end the walk).
// Failed: Retry the failed step, Continue without it, Stop. Leave: Continue or Stop.
enum class WalkStep { Continue, SkipFolder, Retry, Stop };

struct WalkFailure {
    enum class Stage { Look, Open, Read };  // statx of an entry, opening a folder, reading its names
    Stage stage;
    int error;              // errno; EAGAIN when the folder opened is not the one looked at
    const WalkEntry* entry;  // for Look its status is all zero; for Open and Read the folder
};

class FileTreeSink {
public:
    virtual ~FileTreeSink() = default;
    virtual WalkStep Enter(const WalkEntry& entry) = 0;
    virtual WalkStep Leave(const WalkEntry& /*folder*/) { return WalkStep::Continue; }
    virtual WalkStep Failed(const WalkFailure& failure) = 0;
    // Asked after each entry is looked at and before it is reported; true ends the walk.
    virtual bool Cancelled() { return false; }
};

struct WalkOptions {
    bool crossFileSystems = false;
    // false: entries that the folder listing says are not folders are not looked at
    // (status then holds the type alone, stx_mask STATX_TYPE); folders always are.
    bool lookAtEveryEntry = true;
};

// The classic form of a walker's status, for code that keeps a struct stat.
struct stat StatOf(const struct statx& status);

class FileTreeWalker {
public:
    enum class Result { Done, Stopped };  // Stopped: a sink said Stop or Cancelled

    explicit FileTreeWalker(FileTreeSink& sink, WalkOptions options = {}) : sink_(sink), options_(options) {}

    // Walks the item at path (a file is reported alone). The path's own folders are
    // resolved once (following links there is the caller's choice); its last component
    // is not followed.
    Result Walk(const std::string& path);

private:
    WalkStep Visit(int parentFd, std::string_view name, unsigned char listedType, int depth);
    WalkStep Look(WalkEntry& entry, struct statx& status, unsigned char listedType);
    WalkStep Descend(WalkEntry& folder);
    int OpenFolder(WalkEntry& folder, WalkStep& step);

    FileTreeSink& sink_;
    WalkOptions options_;
    std::string path_;
    dev_t rootDevice_ = 0;
};

}  // namespace quorvane
