#pragma once
// Copy to, Move to, Delete and Restore of the selected items of the active
// pane, DropInto, the routine that delivers a list of items into a folder
// (pastes and drops), and the copy of a template (S&hell new). Each brackets
// its work with OperationFolders, pauses the change reports of the panes that
// show the source or target folder, runs the engine job through the runner
// (links are made here: they need no job), then refreshes those panes (target
// first, arrived items selected) and lets their reports flow again. Messages
// go through the user port.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GeneralSettings.h"
#include "core/UserPort.h"
#include "fileops/FileOperationRunner.h"
#include "fileops/OperationFolders.h"
#include "panes/Pane.h"
#include "panes/PaneTransferPort.h"

namespace quorvane {

// What the Select destination folder dialog is opened with.
// The question before items are deleted for good: the one name, or the count.
Question DeleteForGoodQuestion(std::size_t count, const std::string& firstName);

struct TargetRequest {
    bool isMove = false;
    std::string sourceFolder;
    std::string defaultTarget;  // the inactive pane's directory; empty when it lists none
};

// A list of items pasted or dropped, as the clipboard or the drag names them.
struct TransferData {
    std::vector<std::string> paths;  // full paths of the items
    int preferredEffect = 0;         // 0 when the data names none
};

class FileTransfers {
public:
    static constexpr const char* kCannotBind = "Have you heard about the karma/darma hypothesis?";
    static constexpr const char* kMoveNeedsOtherFolder =
        "Move requires a different target folder; try the 'Rename' command";
    static constexpr const char* kNoSource = "Try as you may, this folder won't source any file operations";
    static constexpr const char* kFailed = kTransferFailed;
    static constexpr const char* kCannotDelete = "Neither man nor beast can delete in here";

    // Opens the dialog; none when it was cancelled, else the checked target folder path.
    using TargetChooser = std::function<std::optional<std::string>(const TargetRequest&)>;

    FileTransfers(UserPort& port, const GeneralSettings& general, FileOperationRunner& runner)
        : port_(port), general_(general), runner_(&runner) {}

    void SetRunner(FileOperationRunner& runner) { runner_ = &runner; }

    // transfer Copy or Move; direct: no dialog, into the inactive pane's folder.
    OperationFolders CopyOrMove(Pane& active, Pane& inactive, Transfer transfer, bool direct,
                                const TargetChooser& chooseTarget);
    // To the trash, or for good (permanent, and always inside the trash) after a question.
    void Delete(Pane& active, Pane& inactive, bool permanent);
    // One folder (the tree bar's) to the trash, or for good after a question; its
    // parent is the operation's source.
    void DeleteFolder(Pane& active, Pane& inactive, const std::string& folderPath, bool permanent);
    // The selected trash items back to where they came from.
    void Restore(Pane& active, Pane& inactive);

    // Delivers the items into targetFolder: by transfer, or without one by the data's
    // preferred effect (none means copy). The parent of the first item is the source
    // folder, as for the shell's item lists. The panes are the two panes.
    OperationFolders DropInto(Pane& active, Pane& inactive, const std::string& targetFolder,
                              std::optional<Transfer> transfer, const TransferData& data, bool reportFailure);

    // A copy of the template in the active pane's folder, under a new name when its own is
    // taken; the name it arrived under, or none when it failed (the engine reported why).
    std::optional<std::string> NewFromTemplate(Pane& active, Pane& inactive, const std::string& templatePath);

    // A link named after the item, else "Link to NAME", "Link to NAME (2)", ... Returns false on failure.
    static bool MakeLink(const std::string& itemPath, const std::string& targetFolder);

private:
    class PausedChangeReports;

    OperationFolders CopyOrMoveInto(Pane& active, Pane& inactive, const std::string& targetFolder, Transfer transfer,
                                    const std::vector<std::string>& paths, const std::string& sourceFolder,
                                    bool reportFailure);
    OperationFolders LinkInto(Pane& active, Pane& inactive, const std::string& targetFolder,
                              const std::vector<std::string>& paths, bool reportFailure);
    std::optional<Transfer> RunCopyOrMove(const OperationFolders& folders, Transfer transfer,
                                          const std::vector<std::string>& paths);
    void RefreshAfter(Pane& active, Pane& inactive, const OperationFolders& folders);
    void RunDelete(Pane& active, Pane& inactive, const std::string& sourceFolder, std::vector<std::string> paths,
                   FileOperationKind kind);
    bool ConfirmDeletingForGood(const Pane& pane);

    UserPort& port_;
    const GeneralSettings& general_;
    FileOperationRunner* runner_;
};

}  // namespace quorvane
