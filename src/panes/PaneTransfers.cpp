/*
 * Carries out pastes and drops of file lists into a target folder. DropInto turns operation 0 into
 * the data's preferred effect, sends links to Link, and passes copies and moves, with the first
 * item's parent as source folder, to the file-operation commands. Link records the folders in the
 * shared OperationFolders and pauses change notifications for whichever of the two panes shows the
 * target. It then makes each symlink, refreshes those panes and resumes notifications.
 */
#include "panes/PaneTransfers.h"

#include <unistd.h>

#include <cerrno>

#include "fileops/OperationFolders.h"
#include "shell/CopyNames.h"
#include "shell/FileListFormats.h"

namespace quorvane {
namespace {

std::string FolderPathOf(const Pane& pane) { return pane.Folder() ? pane.Folder()->Path() : std::string(); }

// Acts only on a pane whose folder is the target. A folder without a watcher is left alone.
void PauseReports(Pane& pane, const std::string& folder, bool paused) {
    if (FolderPathOf(pane) != folder) return;
    if (FolderWatcher* watcher = pane.Folder()->Watcher()) watcher->SetNotificationsEnabled(!paused);
}

}  // namespace

int PaneTransfers::DropInto(Pane& active, Pane& inactive, const std::string& targetFolder, int operation,
                            const TransferData& data, bool report) {
    // An empty item list counts as a failure and returns 0.
    if (data.paths.empty()) {
        if (report) port_.ReportMessage(kFailed, true);
        return 0;
    }
    if (operation == 0) operation = FileListFormats::OperationFromPreferredEffect(data.preferredEffect);
    // The parent of the first item is the source folder, as for the shell's item list.
    std::string sourceFolder = CopyNames::ParentOf(data.paths.front());
    if (operation == OperationFolders::kLink) return Link(active, inactive, targetFolder, data, report);
    return commands_.DropInto(active, inactive, targetFolder, operation, data.paths, sourceFolder, report);
}

bool PaneTransfers::MakeLink(const std::string& itemPath, const std::string& targetFolder) {
    std::string name = CopyNames::BaseName(itemPath);
    // Attempt 0 uses the item's own name, attempt 1 "Link to NAME", attempt 2 "Link to NAME (2)",
    // and so on. Only EEXIST moves on to the next name; any other error fails at once, and so do
    // 1000 taken names.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string linkName = attempt == 0 ? name
                               : attempt == 1 ? "Link to " + name
                                              : "Link to " + name + " (" + std::to_string(attempt) + ")";
        if (::symlink(itemPath.c_str(), CopyNames::Join(targetFolder, linkName).c_str()) == 0) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

int PaneTransfers::Link(Pane& active, Pane& inactive, const std::string& targetFolder, const TransferData& data,
                        bool report) {
    WaitCursor wait(port_);
    OperationFolders& folders = OperationFolders::Current();
    folders = {CopyNames::ParentOf(data.paths.front()), targetFolder, OperationFolders::kNothing};
    for (Pane* pane : {&active, &inactive}) PauseReports(*pane, targetFolder, true);
    bool allMade = true;
    // allMade is on the right, so every path gets its link attempt even after an earlier failure.
    for (const std::string& path : data.paths) allMade = MakeLink(path, targetFolder) && allMade;
    folders.operation = allMade ? OperationFolders::kLink : OperationFolders::kNothing;
    for (Pane* pane : {&active, &inactive})
        if (FolderPathOf(*pane) == targetFolder) pane->RefreshFolder(true, nullptr);
    for (Pane* pane : {&active, &inactive}) PauseReports(*pane, targetFolder, false);
    if (!allMade && report) port_.ReportMessage(kFailed, true);
    // kLink only when every link was made, else kNothing.
    return folders.operation;
}

}  // namespace quorvane
