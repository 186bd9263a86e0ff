#pragma once
// Copies one item with everything below it: regular files by reflink
// (FICLONE), else copy_file_range, else read/write; symbolic links as links;
// folders by walking them with FileTreeWalker (never following a link, never
// walking into a folder this job made; a move leaves file systems mounted
// inside in place and says so). Modes and times are kept. A new file is
// created with O_EXCL under its own name; an existing file is replaced only
// after the user agreed and only by renaming a complete copy (written under a
// temporary name beside it) over it. A cancelled or
// failed copy removes the partial file it made and nothing else. With
// removeSources each source file goes once its copy is complete and its size
// checked, and each source folder once everything in it went (a move across
// file systems); such a move also keeps the extended attributes and ACLs of
// files and folders, as mv does.
#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "shell/FileTreeWalker.h"
#include "shell/OperationControl.h"

namespace quorvane {

class FileTreeCopier : private FileTreeSink {
public:
    FileTreeCopier(OperationControl& control, bool removeSources) : control_(control), removeSources_(removeSources) {}

    // source → target (the full new path). The target's folder exists.
    StepOutcome Copy(const std::string& source, const std::string& target);
    // As Copy onto an existing non-folder target the user already agreed to replace.
    StepOutcome CopyOver(const std::string& source, const std::string& target);

private:
    // A source item as reached: by its folder's descriptor and name within a walk (so that
    // nothing put in place of a folder above it is followed), else by its path.
    struct SourceItem {
        const std::string& path;  // for messages and questions
        int folderFd;
        const char* name;
        static SourceItem ByPath(const std::string& path) { return {path, AT_FDCWD, path.c_str()}; }
    };

    // A non-folder copied, or a folder's target made (*created) or found to merge into: its
    // contents are the walk's.
    StepOutcome CopyEntry(const SourceItem& source, struct stat sourceStatus, const std::string& target, bool* created);
    StepOutcome CopyIntoExisting(const SourceItem& source, const struct stat& sourceStatus, const std::string& target,
                                 const struct stat& targetStatus, bool* created);
    // A folder with everything below it, walked by FileTreeWalker.
    StepOutcome CopyTree(const std::string& source, const std::string& target);
    WalkStep Enter(const WalkEntry& entry) override;
    WalkStep Leave(const WalkEntry& folder) override;
    WalkStep Failed(const WalkFailure& failure) override;
    bool Cancelled() override { return control_.Cancelled(); }
    // Counts how an entry ended into the folder holding it.
    WalkStep Ended(StepOutcome outcome, bool folderSkipped = false);

    struct TreeFolder {  // a source folder whose contents are being copied
        std::string target;
        struct stat status;
        bool created;  // made by this copy (else merged into)
        StepOutcome outcome = StepOutcome::Done;
    };
    // Its mode and times once its contents are in; with removeSources the source folder goes.
    StepOutcome FinishFolder(const SourceItem& source, const TreeFolder& folder);
    // Makes the target folder and notes it as made by this job.
    PathError MakeFolder(const std::string& target);
    // Makes a copy of a non-folder at path, which must not exist yet; removes what it made on failure.
    // A failure names the source or, where the target failed, path.
    PathError CreateLeaf(const SourceItem& source, const struct stat& sourceStatus, const std::string& path);
    // Notes that error (when not 0) happened on the target, doing action; returns error.
    int AtTarget(int error, const char* action);
    // A copy at temporary, beside the target it is to replace.
    StepOutcome CopyLeaf(const SourceItem& source, const struct stat& sourceStatus, const std::string& temporary,
                         const std::string& target);
    StepOutcome CopyLeafOver(const SourceItem& source, const struct stat& sourceStatus, const std::string& target);
    int CopyRegularFile(const SourceItem& source, const struct stat& sourceStatus, const std::string& path);
    int CopyData(int input, int output, const struct stat& sourceStatus, const std::string& progressPath);
    int CopyDataByRange(int input, int output, std::uint64_t& copied, const std::string& progressPath);
    int CopyDataByReading(int input, int output, std::uint64_t& copied, const std::string& progressPath);
    int CopyLink(const SourceItem& source, const struct stat& sourceStatus, const std::string& path);
    int CopySpecial(const struct stat& sourceStatus, const std::string& path);
    StepOutcome RemoveSource(const SourceItem& source, bool isFolder);
    std::string TemporaryNameBeside(const std::string& target);

    OperationControl& control_;
    bool removeSources_;
    bool cloneRefused_ = false;  // FICLONE said no once: these file systems cannot share extents
    bool rangeRefused_ = false;  // copy_file_range said no once
    std::string buffer_;         // for the read/write fallback
    std::uint64_t expectedSize_ = 0;  // of the file being copied, as seen before
    unsigned temporaryCounter_ = 0;
    const char* targetAction_ = nullptr;  // set by AtTarget while CreateLeaf runs
    std::string treeTarget_;              // of the tree being walked
    StepOutcome treeOutcome_ = StepOutcome::Done;
    std::vector<TreeFolder> folders_;     // the folders being walked, outermost first
};

}  // namespace quorvane
