/*
 * Carries out the pane-level file operations: copy or move of the selection, delivery of pasted or
 * dropped items, links, new items from a template, delete, and restore from the trash. Each entry
 * point works out an OperationFolders (source, target, and what was done), then opens a
 * PausedChangeReports scope. Inside that scope it runs the engine job through runner_, or makes
 * symlinks directly, and refreshes the panes. Change reports resume only when the scope ends,
 * after the refresh. Failures the engine does not report itself go to port_ as messages.
 */
#include "fileops/FileTransfers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "shell/ArchiveFolderProvider.h"
#include "shell/CopyNames.h"
#include "shell/FileListFormats.h"
#include "shell/TrashDirectory.h"
#include "shell/TrashFolderProvider.h"

namespace quorvane {
namespace {

// A pane with no folder yields an empty path, and every caller treats the empty path as "shows
// nothing relevant".
std::string FolderPathOf(const Pane& pane) { return pane.Folder() ? pane.Folder()->Path() : std::string(); }

// Only absolute paths count. stat follows symlinks, so a link to a directory also passes, while a
// relative path or a dangling link fails.
bool IsFolderOnDisk(const std::string& path) {
    struct stat status;
    return !path.empty() && path[0] == '/' && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Items moved out of the trash leave no info file behind.
void ForgetTrashInfoOfMoved(const std::vector<std::string>& paths) {
    // Runs after the engine's move. A path that lstat still finds was not moved, so its trash info
    // file is kept; only items now gone lose theirs.
    for (const std::string& path : paths) {
        struct stat status;
        if (::lstat(path.c_str(), &status) == 0) continue;
        if (std::optional<TrashEntry> entry = TrashDirectory::EntryAt(path)) ::unlink(entry->infoPath.c_str());
    }
}

// Items leave the trash under the names they had before it (empty: the name in the trash).
std::vector<std::string> OriginalNamesOf(const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    // Returns one name per path, in the same order, so the result can be used as the request's
    // targetNames.
    for (const std::string& path : paths) {
        std::optional<TrashEntry> entry = TrashDirectory::EntryAt(path);
        std::string name = entry && entry->originalPath ? CopyNames::BaseName(*entry->originalPath) : std::string();
        // "." and ".." are not usable item names, so they fall back to empty, the name in the
        // trash.
        names.push_back(name == "." || name == ".." ? std::string() : name);
    }
    return names;
}

}  // namespace

// The panes that show the operation's source or target folder hear no change
// reports while it runs; they are refreshed by the operation itself.
class FileTransfers::PausedChangeReports {
public:
    // Both panes may show the same folder; each is then paused and later resumed, which is
    // harmless because the calls are plain setters.
    PausedChangeReports(Pane& first, Pane& second, const OperationFolders& folders)
        : panes_{&first, &second}, folders_(folders) {
        Enable(false);
    }
    // Resuming in the destructor restores reports even on an early exit. The path is looked up
    // again here, so a pane that changed folder meanwhile is judged by its new folder.
    ~PausedChangeReports() { Enable(true); }

private:
    // A pane is toggled only if it currently shows the source or target folder. Panes with no
    // folder (empty path) are never touched.
    void Enable(bool enabled) {
        for (Pane* pane : panes_) {
            std::string path = FolderPathOf(*pane);
            if (path.empty() || (path != folders_.source && path != folders_.target)) continue;
            pane->SetChangeReports(enabled);
        }
    }

    Pane* panes_[2];
    const OperationFolders& folders_;
};

// Returns an OperationFolders with done unset on every refusal or cancel, so callers can tell that
// nothing ran.
OperationFolders FileTransfers::CopyOrMove(Pane& active, Pane& inactive, Transfer transfer, bool direct,
                                           const TargetChooser& chooseTarget) {
    std::string sourceFolder = FolderPathOf(active);
    std::string targetFolder;
    if (direct) {
        targetFolder = FolderPathOf(inactive);
        // A direct move into the folder it came from would be a no-op, so it is refused here with
        // a hint to rename instead.
        if (transfer == Transfer::Move && targetFolder == sourceFolder) {
            port_.ReportMessage(kMoveNeedsOtherFolder, true);
            return {};
        }
    } else {
        TargetRequest request{transfer == Transfer::Move, sourceFolder, inactive.DirectoryPath()};
        std::optional<std::string> chosen = chooseTarget(request);
        if (!chosen) return {};
        // The chosen path must be resolvable in the active pane's namespace before it is used as a
        // target.
        if (!active.ShellNamespace().Bind(*chosen)) {
            port_.ReportMessage(kCannotBind, true);
            return {};
        }
        targetFolder = *chosen;
    }
    std::vector<std::string> paths = active.SelectedCopySources();
    if (paths.empty()) {
        port_.ReportMessage(kNoSource, true);
        return {};
    }
    // Menu commands always report failure, unlike drops, which pass their own reportFailure.
    return CopyOrMoveInto(active, inactive, targetFolder, transfer, paths, sourceFolder, true);
}

OperationFolders FileTransfers::DropInto(Pane& active, Pane& inactive, const std::string& targetFolder,
                                         std::optional<Transfer> transfer, const TransferData& data,
                                         bool reportFailure) {
    // Nothing to deliver; the empty OperationFolders carries no source, so callers see that no
    // operation took place.
    if (data.paths.empty()) {
        if (reportFailure) port_.ReportMessage(kFailed, true);
        return {};
    }
    if (!transfer)
        transfer = FileListFormats::TransferOf(FileListFormats::OperationFromPreferredEffect(data.preferredEffect));
    // Links skip the engine entirely, so they branch off before the source folder is needed.
    if (transfer == Transfer::Link) return LinkInto(active, inactive, targetFolder, data.paths, reportFailure);
    // The first item's parent stands for the source folder of the whole list, even if later items
    // live elsewhere.
    std::string sourceFolder = CopyNames::ParentOf(data.paths.front());
    if (!transfer) {
        // Data that names no single effect: nothing to do, as for any other failed delivery.
        OperationFolders folders{sourceFolder, targetFolder, std::nullopt};
        if (reportFailure) port_.ReportMessage(kFailed, true);
        return folders;
    }
    return CopyOrMoveInto(active, inactive, targetFolder, *transfer, data.paths, sourceFolder, reportFailure);
}

OperationFolders FileTransfers::CopyOrMoveInto(Pane& active, Pane& inactive, const std::string& targetFolder,
                                               Transfer transfer, const std::vector<std::string>& paths,
                                               const std::string& sourceFolder, bool reportFailure) {
    // Shows the wait cursor for the whole call, including the pane refreshes.
    WaitCursor wait(port_);
    OperationFolders folders{sourceFolder, targetFolder, std::nullopt};
    // Without a source folder there is no pane to compare against, so nothing runs and no failure
    // is reported, whatever reportFailure says.
    if (sourceFolder.empty()) return folders;
    {
        PausedChangeReports paused(active, inactive, folders);
        // RefreshAfter reads folders.done, so done must be set before the refresh, and both must
        // happen while reports are still paused.
        folders.done = RunCopyOrMove(folders, transfer, paths);
        RefreshAfter(active, inactive, folders);
    }
    // The message is shown only after change reports are back on, outside the paused scope.
    if (!folders.done && reportFailure) port_.ReportMessage(kFailed, true);
    return folders;
}

// Returns the transfer whenever a job was handed to the engine, even if the engine then failed or
// was cancelled; nullopt means no job was started.
std::optional<Transfer> FileTransfers::RunCopyOrMove(const OperationFolders& folders, Transfer transfer,
                                                     const std::vector<std::string>& paths) {
    // Only file-system folders take items here; other folders have no drop handler yet.
    if (!IsFolderOnDisk(folders.target)) return std::nullopt;
    // Archives are read-only: their items are copied out, never moved.
    std::optional<ArchiveLocation> member = SplitArchiveLocation(paths.front());
    // The first path decides for the whole list: if it names a member inside an archive, every
    // item is extracted.
    bool fromArchive = member && !member->memberPath.empty();
    if (fromArchive && transfer != Transfer::Copy) return std::nullopt;
    FileOperationRequest request;
    request.kind = fromArchive                   ? FileOperationKind::ExtractFromArchive
                   : transfer == Transfer::Copy ? FileOperationKind::Copy
                                                : FileOperationKind::Move;
    request.sources = paths;
    request.targetFolder = folders.target;
    request.askConfirmation = general_.bAskConfirmation;
    // Copying into the folder it came from must produce new names, or the copy would collide with
    // its own originals.
    request.renameOnCollision = transfer == Transfer::Copy && folders.source == folders.target;
    // Items leaving the trash are given the names they had before deletion, index by index with
    // sources.
    if (folders.source == TrashFolderProvider::kLocation) request.targetNames = OriginalNamesOf(paths);
    runner_->Run(request);  // the engine reports its own errors and cancellations
    // Only a move empties trash slots; a copy out of the trash leaves the items and their info
    // files in place.
    if (transfer == Transfer::Move && folders.source == TrashFolderProvider::kLocation) ForgetTrashInfoOfMoved(paths);
    return transfer;
}

// Copies one template into the active pane's folder.
std::optional<std::string> FileTransfers::NewFromTemplate(Pane& active, Pane& inactive,
                                                          const std::string& templatePath) {
    WaitCursor wait(port_);
    OperationFolders folders{CopyNames::ParentOf(templatePath), FolderPathOf(active), std::nullopt};
    FileOperationRequest request;
    request.kind = FileOperationKind::Copy;
    request.sources = {templatePath};
    request.targetFolder = folders.target;
    // Renaming on collision means a second "New" from the same template gets a fresh name instead
    // of failing.
    request.renameOnCollision = true;
    FileOperationResult result;
    {
        PausedChangeReports paused(active, inactive, folders);
        result = runner_->Run(request);
        RefreshAfter(active, inactive, folders);
    }
    // No arrived name means the engine made nothing, so the caller gets nullopt.
    if (result.arrivedNames.empty()) return std::nullopt;
    return result.arrivedNames.front();
}

// Tries up to 1000 names and stops at the first symlink that succeeds. For item "a.txt" the
// attempts are "a.txt", then "Link to a.txt", then "Link to a.txt (2)", and so on up to "(999)".
bool FileTransfers::MakeLink(const std::string& itemPath, const std::string& targetFolder) {
    std::string name = CopyNames::BaseName(itemPath);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string linkName = attempt == 0   ? name
                               : attempt == 1 ? CopyNames::FitToNameLength("Link to " + name, "")
                                              : CopyNames::FitToNameLength("Link to " + name,
                                                                           " (" + std::to_string(attempt) + ")");
        if (::symlink(itemPath.c_str(), CopyNames::Join(targetFolder, linkName).c_str()) == 0) return true;
        // Only a name clash moves on to the next candidate; any other error, such as no
        // permission, ends the attempts at once.
        if (errno != EEXIST) return false;
    }
    return false;
}

// Links need no engine job; only the panes that show the target folder change.
OperationFolders FileTransfers::LinkInto(Pane& active, Pane& inactive, const std::string& targetFolder,
                                         const std::vector<std::string>& paths, bool reportFailure) {
    WaitCursor wait(port_);
    OperationFolders folders{CopyNames::ParentOf(paths.front()), targetFolder, std::nullopt};
    bool allMade = true;
    {
        PausedChangeReports paused(active, inactive, folders);
        // allMade is kept on the right, so every path gets its link attempt even after an earlier
        // one failed.
        for (const std::string& path : paths) allMade = MakeLink(path, targetFolder) && allMade;
        // done stays unset after any failure, even if some links were made.
        if (allMade) folders.done = Transfer::Link;
        // The source folder is unchanged by a link, so only panes showing the target are
        // refreshed, with new items selected.
        for (Pane* pane : {&active, &inactive})
            if (FolderPathOf(*pane) == targetFolder) pane->RefreshFolder(true, nullptr);
    }
    if (!allMade && reportFailure) port_.ReportMessage(kFailed, true);
    return folders;
}

// The pane showing the target is refreshed first. The same arrived vector is then handed to a pane
// showing the source. When neither pane shows the target, the inactive pane goes first.
void FileTransfers::RefreshAfter(Pane& active, Pane& inactive, const OperationFolders& folders) {
    Pane* order[2] = {&active, &inactive};
    if (FolderPathOf(active) != folders.target) std::swap(order[0], order[1]);
    std::vector<std::string> arrived;
    for (Pane* pane : order) {
        std::string path = FolderPathOf(*pane);
        // Delete and restore pass an empty target. Because empty paths are skipped first, such
        // panes never match the target branch and are only refreshed as the source.
        if (path.empty()) continue;
        if (path == folders.target)
            pane->RefreshFolder(true, &arrived);
        else if (path == folders.source)
            // After a copy the originals of what arrived stop being selected there.
            pane->RefreshFolder(false, folders.done == Transfer::Copy ? &arrived : nullptr);
    }
}

// No is the default button, so pressing Enter does not delete.
Question DeleteForGoodQuestion(std::size_t count, const std::string& firstName) {
    Question question;
    question.title = "Delete for good";
    question.text = count == 1 ? "Delete \"" + firstName + "\" for good? It cannot be restored."
                               : "Delete these " + std::to_string(count) + " items for good? They cannot be restored.";
    question.icon = QuestionIcon::Warning;
    question.buttons = {Answer::Yes, Answer::No};
    question.defaultButton = Answer::No;
    return question;
}

bool FileTransfers::ConfirmDeletingForGood(const Pane& pane) {
    std::vector<PaneItem*> items = pane.List().SelectedItems();
    // The count comes from the pane's selection and the name from its first item. An empty
    // selection asks about 0 items with an empty name.
    return port_.Ask(DeleteForGoodQuestion(items.size(), items.empty() ? std::string() : items[0]->DisplayName())) ==
           Answer::Yes;
}

void FileTransfers::Delete(Pane& active, Pane& inactive, bool permanent) {
    WaitCursor wait(port_);
    std::vector<std::string> paths = active.SelectedItemPaths();
    // Inside the trash, every delete is permanent: plain Delete there purges, and it asks first
    // like a permanent delete.
    bool trash = active.ShowsTrash();
    // Items in an archive cannot be deleted here, so the attempt is reported as a failure.
    if (active.ShowsArchive()) {
        port_.ReportMessage(kFailed, true);
        return;
    }
    if (paths.empty()) {
        port_.ReportMessage(kCannotDelete, true);
        return;
    }
    if ((permanent || trash) && !ConfirmDeletingForGood(active)) return;
    RunDelete(active, inactive, FolderPathOf(active), std::move(paths),
              trash       ? FileOperationKind::PurgeFromTrash
              : permanent ? FileOperationKind::Delete
                          : FileOperationKind::Trash);
}

void FileTransfers::DeleteFolder(Pane& active, Pane& inactive, const std::string& folderPath, bool permanent) {
    WaitCursor wait(port_);
    // Only a permanent delete asks; sending one folder to the trash goes ahead without a question.
    if (permanent && port_.Ask(DeleteForGoodQuestion(1, CopyNames::BaseName(folderPath))) != Answer::Yes) return;
    RunDelete(active, inactive, CopyNames::ParentOf(folderPath), {folderPath},
              permanent ? FileOperationKind::Delete : FileOperationKind::Trash);
}

void FileTransfers::RunDelete(Pane& active, Pane& inactive, const std::string& sourceFolder,
                              std::vector<std::string> paths, FileOperationKind kind) {
    // done is Move with no target, so RefreshAfter refreshes source panes without re-selecting
    // anything, since it passes arrived only after a copy.
    OperationFolders folders{sourceFolder, std::string(), Transfer::Move};
    FileOperationRequest request;
    request.kind = kind;
    request.sources = std::move(paths);
    {
        PausedChangeReports paused(active, inactive, folders);
        runner_->Run(request);
        RefreshAfter(active, inactive, folders);
    }
    // The trash has no watcher: a pane showing it learns of the newcomers here.
    if (request.kind == FileOperationKind::Trash)
        for (Pane* pane : {&active, &inactive})
            if (pane->ShowsTrash()) pane->RefreshFolder(false, nullptr);
}

// Only the selection of a pane that shows the trash can be restored; anything else is reported as
// a failure.
void FileTransfers::Restore(Pane& active, Pane& inactive) {
    WaitCursor wait(port_);
    // The trash pane is the source. Where the items go back to is known only from the engine's
    // result.
    OperationFolders folders{FolderPathOf(active), std::string(), Transfer::Move};
    std::vector<std::string> paths = active.ShowsTrash() ? active.SelectedItemPaths() : std::vector<std::string>();
    if (paths.empty()) {
        port_.ReportMessage(kFailed, true);
        return;
    }
    FileOperationRequest request;
    request.kind = FileOperationKind::RestoreFromTrash;
    request.sources = std::move(paths);
    FileOperationResult result;
    {
        PausedChangeReports paused(active, inactive, folders);
        result = runner_->Run(request);
        RefreshAfter(active, inactive, folders);
    }
    // A pane showing where items went back to shows them selected.
    for (Pane* pane : {&active, &inactive}) {
        std::string path = FolderPathOf(*pane);
        // A pane is re-read with its arrivals selected if any restored item's parent is its
        // folder. For example, restoring "/home/u/a.txt" re-reads a pane showing "/home/u".
        bool receives = std::any_of(result.arrivedPaths.begin(), result.arrivedPaths.end(),
                                    [&](const std::string& arrived) { return CopyNames::ParentOf(arrived) == path; });
        if (receives) pane->RefreshFolder(true, nullptr);
    }
}

}  // namespace quorvane
