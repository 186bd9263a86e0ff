#pragma once
// "Shre&d": overwrites the selected files, and every file below the selected
// folders, with zeros, flushes them to disk, cuts them to length 0 and deletes
// them, then removes the emptied folders (depth first). The tree is walked by
// directory descriptors (FileTreeWalker): a symbolic link is removed itself and
// its target stays, no folder of another file system is entered, and files are
// opened only as regular files, never through a link (RegularFile), so no fifo
// or device is written to and nothing blocks. Esc is polled before each entry
// and between the 64 KB writes; the first error or Esc ends the command.
#include <functional>
#include <string>

#include "shell/FileTreeWalker.h"

namespace quorvane {

class Pane;

enum class ShredCode { Done = 0, Failed = 1, Aborted = 2 };

inline constexpr const char* kShredWarning =
    "You are about to blow files into extinction.\nIt's impossible to recover shredded items.\n\n"
    "Are you sure you want to proceed?";
inline constexpr const char* kShreddingMessage = "Shreding... (ESC to abort)";
inline constexpr const char* kShredAbortedMessage = "Shreding aborted, but some files may have gone";
inline constexpr const char* kShredFailedMessage = "Write error, shreding aborted";

// Bytes per write, all from one zeroed buffer.
inline constexpr std::size_t kShredBlockSize = 65536;

class Shredder : private FileTreeSink {
public:
    // escapePending is asked between writes and before each entry; true stops the shredding.
    explicit Shredder(std::function<bool()> escapePending) : escapePending_(std::move(escapePending)) {}

    // Shreds the item at path: a file, a symbolic link (removed itself) or a whole folder.
    ShredCode Shred(const std::string& path);

    // The whole command on the pane's selected items: the warning question, then
    // each item in pane order, the pane refreshed and the outcome reported.
    static ShredCode ShredSelectedItems(Pane& pane);

private:
    WalkStep Enter(const WalkEntry& entry) override;
    WalkStep Leave(const WalkEntry& folder) override;
    WalkStep Failed(const WalkFailure& failure) override;
    bool Cancelled() override;

    ShredCode ShredEntry(const WalkEntry& entry);
    ShredCode ShredFile(int folderFd, const char* name);
    WalkStep Ended(ShredCode code);

    std::function<bool()> escapePending_;
    ShredCode code_ = ShredCode::Done;
};

}  // namespace quorvane
