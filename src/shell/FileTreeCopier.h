#pragma once
// Copies one item with everything below it: regular files by reflink
// (FICLONE), else copy_file_range, else read/write; symbolic links as links;
// folders by walking them without following links. Modes and times are
// kept. A new file is created with O_EXCL under its own name; an existing
// file is replaced only after the user agreed and only by renaming a complete
// copy (written under a temporary name beside it) over it. A cancelled or
// failed copy removes the partial file it made and nothing else. With
// removeSources each source file goes once its copy is complete and its size
// checked, and each source folder once everything in it went (a move across
// file systems).
#include <sys/stat.h>

#include <string>

#include "shell/OperationControl.h"

namespace quorvane {

class FileTreeCopier {
public:
    FileTreeCopier(OperationControl& control, bool removeSources) : control_(control), removeSources_(removeSources) {}

    // source → target (the full new path). The target's folder exists.
    StepOutcome Copy(const std::string& source, const std::string& target);
    // As Copy onto an existing non-folder target the user already agreed to replace.
    StepOutcome CopyOver(const std::string& source, const std::string& target);

private:
    StepOutcome CopyEntry(const std::string& source, struct stat sourceStatus, const std::string& target);
    StepOutcome CopyIntoExisting(const std::string& source, const struct stat& sourceStatus, const std::string& target,
                                 const struct stat& targetStatus);
    StepOutcome CopyFolder(const std::string& source, const struct stat& sourceStatus, const std::string& target,
                           bool created);
    StepOutcome CopyFolderEntries(const std::string& source, const std::string& target);
    // Makes a copy of a non-folder at path, which must not exist yet; removes what it made on failure.
    int CreateLeaf(const std::string& source, const struct stat& sourceStatus, const std::string& path);
    StepOutcome CopyLeaf(const std::string& source, const struct stat& sourceStatus, const std::string& path);
    StepOutcome CopyLeafOver(const std::string& source, const struct stat& sourceStatus, const std::string& target);
    int CopyRegularFile(const std::string& source, const struct stat& sourceStatus, const std::string& path);
    int CopyData(int input, int output, const struct stat& sourceStatus, const std::string& progressPath);
    int CopyDataByRange(int input, int output, std::uint64_t& copied, const std::string& progressPath);
    int CopyDataByReading(int input, int output, std::uint64_t& copied, const std::string& progressPath);
    int CopyLink(const std::string& source, const struct stat& sourceStatus, const std::string& path);
    int CopySpecial(const struct stat& sourceStatus, const std::string& path);
    StepOutcome RemoveSource(const std::string& source, bool isFolder);
    std::string TemporaryNameBeside(const std::string& target);

    OperationControl& control_;
    bool removeSources_;
    bool cloneRefused_ = false;  // FICLONE said no once: these file systems cannot share extents
    bool rangeRefused_ = false;  // copy_file_range said no once
    std::string buffer_;         // for the read/write fallback
    std::uint64_t expectedSize_ = 0;  // of the file being copied, as seen before
    unsigned temporaryCounter_ = 0;
};

}  // namespace quorvane
