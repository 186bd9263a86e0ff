#include "fileops/FileTransfers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "fileops/OperationFolders.h"
#include "shell/CopyNames.h"
#include "shell/TrashDirectory.h"
#include "shell/TrashFolderProvider.h"

namespace quorvane {
namespace {

std::string FolderPathOf(const Pane& pane) { return pane.Folder() ? pane.Folder()->Path() : std::string(); }

bool IsFolderOnDisk(const std::string& path) {
    struct stat status;
    return !path.empty() && path[0] == '/' && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Items moved out of the trash leave no info file behind.
void ForgetTrashInfoOfMoved(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        struct stat status;
        if (::lstat(path.c_str(), &status) == 0) continue;
        if (std::optional<TrashEntry> entry = TrashDirectory::EntryAt(path)) ::unlink(entry->infoPath.c_str());
    }
}

}  // namespace

OperationFolders& OperationFolders::Current() {
    static OperationFolders folders;
    return folders;
}

bool FileTransfers::ShowsTrash(const Pane& pane) {
    return pane.Folder() && pane.Folder()->Location() == TrashFolderProvider::kLocation;
}

std::vector<std::string> FileTransfers::SelectedPaths(const Pane& pane) {
    std::vector<std::string> paths;
    if (!pane.Folder()) return paths;
    bool fileSystem = pane.ShowsFileSystemFolder(), trash = ShowsTrash(pane);
    for (const PaneItem* item : pane.List().SelectedItems()) {
        if (fileSystem)
            paths.push_back(CopyNames::Join(pane.Folder()->Path(), item->name));
        else if (trash)
            if (std::optional<std::string> path = TrashFolderProvider::FilePathOf(item->location)) paths.push_back(*path);
    }
    return paths;
}

void FileTransfers::CopyOrMove(Pane& active, Pane& inactive, int operation, bool direct,
                                       const TargetChooser& chooseTarget) {
    std::string sourceFolder = FolderPathOf(active);
    std::string targetFolder;
    if (direct) {
        targetFolder = FolderPathOf(inactive);
        if (operation == OperationFolders::kMove && targetFolder == sourceFolder) {
            port_.ReportMessage(kMoveNeedsOtherFolder, true);
            return;
        }
    } else {
        TargetRequest request{operation == OperationFolders::kMove, sourceFolder,
                              inactive.ShowsFileSystemFolder() ? FolderPathOf(inactive) : std::string()};
        std::optional<std::string> chosen = chooseTarget(request);
        if (!chosen) return;
        if (!IsFolderOnDisk(*chosen)) {
            port_.ReportMessage(kCannotBind, true);
            return;
        }
        targetFolder = *chosen;
    }
    std::vector<std::string> paths = SelectedPaths(active);
    if (paths.empty()) {
        port_.ReportMessage(kNoSource, true);
        return;
    }
    DropInto(active, inactive, targetFolder, operation, paths, sourceFolder, true);
}

int FileTransfers::DropInto(Pane& active, Pane& inactive, const std::string& targetFolder, int operation,
                                    const std::vector<std::string>& paths, const std::string& sourceFolder,
                                    bool reportFailure) {
    WaitCursor wait(port_);
    OperationFolders& folders = OperationFolders::Current();
    folders.source = sourceFolder;
    folders.target = targetFolder;
    if (sourceFolder.empty()) return 0;
    SetChangeReports(active, inactive, false);
    folders.operation = Transfer(targetFolder, operation, paths, sourceFolder);
    RefreshAfter(active, inactive, folders.operation);
    SetChangeReports(active, inactive, true);
    if (folders.operation == 0 && reportFailure) port_.ReportMessage(kFailed, true);
    return folders.operation;
}

int FileTransfers::Transfer(const std::string& targetFolder, int operation, const std::vector<std::string>& paths,
                                    const std::string& sourceFolder) {
    // Only file-system folders take items here; other folders have no drop handler yet.
    bool copyOrMove = operation == OperationFolders::kCopy || operation == OperationFolders::kMove;
    if (!copyOrMove || paths.empty() || !IsFolderOnDisk(targetFolder)) return 0;
    FileOperationRequest request;
    request.kind = operation == OperationFolders::kCopy ? FileOperationKind::Copy : FileOperationKind::Move;
    request.sources = paths;
    request.targetFolder = targetFolder;
    request.askConfirmation = general_.bAskConfirmation != 0;
    request.renameOnCollision = operation == OperationFolders::kCopy && sourceFolder == targetFolder;
    runner_.Run(request);  // the engine reports its own errors and cancellations
    if (operation == OperationFolders::kMove && sourceFolder == TrashFolderProvider::kLocation) ForgetTrashInfoOfMoved(paths);
    return operation;
}

void FileTransfers::RefreshAfter(Pane& active, Pane& inactive, int operation) {
    const OperationFolders& folders = OperationFolders::Current();
    Pane* order[2] = {&active, &inactive};
    if (FolderPathOf(active) != folders.target) std::swap(order[0], order[1]);
    std::vector<std::string> arrived;
    for (Pane* pane : order) {
        std::string path = FolderPathOf(*pane);
        if (path.empty()) continue;
        if (path == folders.target)
            pane->RefreshFolder(true, &arrived);
        else if (path == folders.source)
            // After a copy the originals of what arrived stop being selected there.
            pane->RefreshFolder(false, operation == OperationFolders::kCopy ? &arrived : nullptr);
    }
}

void FileTransfers::SetChangeReports(Pane& first, Pane& second, bool enabled) {
    const OperationFolders& folders = OperationFolders::Current();
    for (Pane* pane : {&first, &second}) {
        std::string path = FolderPathOf(*pane);
        if (path.empty() || (path != folders.source && path != folders.target)) continue;
        if (FolderWatcher* watcher = pane->Folder()->Watcher()) watcher->SetNotificationsEnabled(enabled);
    }
}

bool FileTransfers::ConfirmDeletingForGood(const Pane& pane) {
    std::vector<PaneItem*> items = pane.List().SelectedItems();
    Question question;
    question.title = "Delete for good";
    question.text = items.size() == 1 ? "Delete \"" + items[0]->DisplayName() + "\" for good? It cannot be restored."
                                      : "Delete these " + std::to_string(items.size()) +
                                            " items for good? They cannot be restored.";
    question.icon = QuestionIcon::Warning;
    question.buttons = {Answer::Yes, Answer::No};
    question.defaultButton = Answer::No;
    return port_.Ask(question) == Answer::Yes;
}

void FileTransfers::Delete(Pane& active, Pane& inactive, bool permanent) {
    WaitCursor wait(port_);
    OperationFolders& folders = OperationFolders::Current();
    folders = {FolderPathOf(active), std::string(), OperationFolders::kMove};
    std::vector<std::string> paths = SelectedPaths(active);
    bool trash = ShowsTrash(active);
    if (paths.empty()) {
        port_.ReportMessage(kCannotDelete, true);
        return;
    }
    if ((permanent || trash) && !ConfirmDeletingForGood(active)) return;
    SetChangeReports(active, inactive, false);
    FileOperationRequest request;
    request.kind = trash ? FileOperationKind::PurgeFromTrash : permanent ? FileOperationKind::Delete : FileOperationKind::Trash;
    request.sources = std::move(paths);
    runner_.Run(request);
    RefreshAfter(active, inactive, folders.operation);
    SetChangeReports(active, inactive, true);
    // The trash has no watcher: a pane showing it learns of the newcomers here.
    if (request.kind == FileOperationKind::Trash)
        for (Pane* pane : {&active, &inactive})
            if (ShowsTrash(*pane)) pane->RefreshFolder(false, nullptr);
}

void FileTransfers::Restore(Pane& active, Pane& inactive) {
    WaitCursor wait(port_);
    OperationFolders& folders = OperationFolders::Current();
    folders = {FolderPathOf(active), std::string(), OperationFolders::kMove};
    std::vector<std::string> paths = ShowsTrash(active) ? SelectedPaths(active) : std::vector<std::string>();
    if (paths.empty()) {
        port_.ReportMessage(kFailed, true);
        return;
    }
    SetChangeReports(active, inactive, false);
    FileOperationRequest request;
    request.kind = FileOperationKind::RestoreFromTrash;
    request.sources = std::move(paths);
    FileOperationResult result = runner_.Run(request);
    RefreshAfter(active, inactive, folders.operation);
    SetChangeReports(active, inactive, true);
    // A pane showing where items went back to shows them selected.
    for (Pane* pane : {&active, &inactive}) {
        std::string path = FolderPathOf(*pane);
        bool receives = std::any_of(result.arrivedPaths.begin(), result.arrivedPaths.end(),
                                    [&](const std::string& arrived) { return CopyNames::ParentOf(arrived) == path; });
        if (receives) pane->RefreshFolder(true, nullptr);
    }
}

}  // namespace quorvane
