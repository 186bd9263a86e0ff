#pragma once
// Copies items out of an archive into a folder in one pass over the archive:
// the chosen members with everything below them, keeping their modification
// times and modes (without set-user-ID and set-group-ID bits). Archives come
// from anywhere, so nothing it makes lies outside the target folder: names
// are made relative and plain (members with ".." were never listed), every
// folder on the way is opened without following links, a symbolic link is
// made only when it cannot lead out of the target, a hard link only to a file
// this copy made. Files are written as the copier writes them: a new one under
// its own name, an existing one replaced only when the user agrees and only by
// a complete copy; a failed or cancelled file is removed. A member never
// writes more than its header claims (the free-space check before the copy
// counted that), nor, without a size, more than the free space left.
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shell/ArchiveFolderProvider.h"
#include "shell/FileDescriptor.h"
#include "shell/OperationControl.h"

struct archive;
struct archive_entry;

namespace quorvane {

class ArchiveExtractor {
public:
    explicit ArchiveExtractor(OperationControl& control);
    ~ArchiveExtractor();

    struct Result {
        std::size_t failed = 0;
        std::size_t skipped = 0;
        bool cancelled = false;
        std::vector<std::string> arrivedPaths;  // the chosen items as they arrived
    };

    // sources: locations of items inside one folder of one archive.
    Result Extract(const std::vector<std::string>& sources, const std::string& targetFolder);
    // The bytes the files among sources (with everything below them) claim; 0 when none can be found.
    static std::uint64_t BytesOf(const std::vector<std::string>& sources);

    static constexpr const char* kNotEnoughSpace = "There is not enough free space in the target folder";
    static constexpr const char* kLinkLeadsOut = "The link would point outside the target folder; it was not made";
    static constexpr const char* kHardLinkOutside = "The hard link's file is not among the items copied; it was not made";
    static constexpr const char* kTooMuchData = "The item holds more data than its archive says; it was not copied";
    static constexpr const char* kNotCopiedKind = "Devices, pipes and sockets are not copied out of archives";
    static constexpr const char* kDamaged = "The archive is damaged or cut short";

private:
    struct Selection;
    struct MadeFolder {
        std::string path;  // relative to the target
        std::uint32_t mode = 0;
        struct timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};  // accessed, modified
        bool fromMember = false;  // a member of the archive (else made for the members below it)
    };

    bool Prepare(const std::vector<std::string>& sources, const std::string& targetFolder);
    void ReadArchive();
    void ExtractEntry(archive_entry* entry, const std::string& memberPath);
    StepOutcome ExtractFile(archive_entry* entry, const std::string& relative);
    StepOutcome ExtractSymbolicLink(archive_entry* entry, const std::string& relative);
    StepOutcome ExtractHardLink(const std::string& linkTarget, const std::string& relative);
    StepOutcome ExtractFolder(archive_entry* entry, const std::string& relative);
    // The target's folder for relative's parent, made where missing; -1 with errno.
    int ParentFd(const std::string& relative);
    int OpenFolder(const std::string& relative, bool create);
    // An existing item at name in folderFd: whether to replace it (Done), or how the member ends.
    StepOutcome PlanOverwrite(int folderFd, const std::string& name, archive_entry* entry, const std::string& relative);
    int WriteData(int fd, archive_entry* entry, const std::string& relative, std::string& reason);
    void FinishFolders();
    void Count(StepOutcome outcome);
    StepOutcome Refuse(const std::string& relative, const std::string& reason);
    std::string TargetPath(const std::string& relative) const;
    std::string SourceLocation(const std::string& relative) const;

    OperationControl& control_;
    std::unique_ptr<Selection> selection_;
    FileDescriptor root_;
    archive* reader_ = nullptr;
    Result result_;
    std::uint64_t spaceLeft_ = 0;     // free space beyond what the headers claim
    std::string parentPath_;          // the folder ParentFd opened last
    FileDescriptor parentFd_;
    std::vector<MadeFolder> madeFolders_;
    std::set<std::string> madeFiles_;      // relative paths of the files this copy wrote
    std::set<std::string> failedFolders_;  // relative folders that could not be made: nothing goes below
    std::string buffer_;
    unsigned temporaryCounter_ = 0;
    bool archiveFailed_ = false;  // a member's data could not be read: the archive ends there
};

}  // namespace quorvane
