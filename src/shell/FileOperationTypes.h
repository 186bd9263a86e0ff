#pragma once
// What a file operation is asked to do, how it asks its questions, and what
// it reports back. The job (FileOperationJob) knows nothing of widgets: a
// listener answers its questions and hears its progress. The progress dialog
// is one listener (it hops to the UI thread and waits); tests script another.
#include <cstdint>
#include <string>
#include <vector>

namespace quorvane {

enum class FileOperationKind {
    Copy,            // sources into targetFolder
    Move,            // sources into targetFolder: rename(2), or copy and delete across file systems
    Trash,           // sources to the freedesktop.org trash
    Delete,          // sources removed for good
    PurgeFromTrash,  // trashed items (paths in a trash's files/) removed for good with their info
    RestoreFromTrash, // trashed items back to where they came from
    ExtractFromArchive // sources (locations inside one folder of an archive) copied into targetFolder
};

struct FileOperationRequest {
    FileOperationKind kind = FileOperationKind::Copy;
    std::vector<std::string> sources;  // full paths, bytes
    std::string targetFolder;          // Copy and Move only
    // Names in the target folder, parallel to sources; empty: each source's own name.
    std::vector<std::string> targetNames;
    bool askConfirmation = true;     // false: overwrite without asking
    bool renameOnCollision = false;  // copies into their own folder get "name (copy).ext"
};

// What a paste or a drop does with its items. The values are the drop-effect
// bits that travel in clipboard and drag data, so they convert both ways.
enum class Transfer : int { Copy = 1, Move = 2, Link = 4 };

enum class OperationAnswer { Yes, YesToAll, No, NoToAll, Skip, Retry, Cancel };

struct OverwriteQuestion {
    std::string sourcePath;
    std::string targetPath;
    std::uint64_t sourceSize = 0;
    std::uint64_t targetSize = 0;
    std::int64_t sourceModified = 0;  // seconds since 1970
    std::int64_t targetModified = 0;
};

struct OperationError {
    std::string path;          // the item the failure concerns
    std::string action;        // "copy", "move", "delete", "move to the trash", "restore"
    std::string reason;        // strerror text or our own words
    int errorNumber = 0;       // 0 for our own refusals
    bool retryMakesSense = true;
};

struct OperationProgress {
    std::string currentPath;
    std::uint64_t bytesDone = 0;   // over the whole job
    // What a copy or move will have done at its end, measured before it starts; 0
    // when not known (a folder among the sources: its size takes a walk of its tree).
    std::uint64_t bytesTotal = 0;
    std::size_t itemsDone = 0;     // top-level sources finished
    std::size_t itemsTotal = 0;
};

class FileOperationListener {
public:
    virtual ~FileOperationListener() = default;
    // Yes, YesToAll, No, NoToAll or Cancel.
    virtual OperationAnswer AskOverwrite(const OverwriteQuestion& question) = 0;
    // Skip, Retry (only when the error allows it) or Cancel.
    virtual OperationAnswer AskAboutError(const OperationError& error) = 0;
    // Called often from the job's thread; must be cheap.
    virtual void Progress(const OperationProgress& /*progress*/) {}
};

struct FileOperationResult {
    bool cancelled = false;
    std::size_t failed = 0;   // items skipped after an error or refused
    std::size_t skipped = 0;  // items the user chose not to overwrite
    // Names that arrived in the target folder (Copy, Move), in request order.
    std::vector<std::string> arrivedNames;
    // Full paths that now hold the items (Copy, Move, RestoreFromTrash).
    std::vector<std::string> arrivedPaths;
    bool Succeeded() const { return !cancelled && failed == 0; }
};

}  // namespace quorvane
