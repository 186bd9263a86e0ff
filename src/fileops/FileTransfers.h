#pragma once
// Copy to, Move to, Delete and Restore of the selected items of the active
// pane, and DropInto, the routine that delivers a list of items into a folder.
// Each records OperationFolders, pauses the change reports of the panes that
// show the source or target folder, runs the engine job through the runner,
// then refreshes those panes (target first, arrived items selected) and lets
// their reports flow again. Messages go through the user port.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GeneralSettings.h"
#include "fileops/FileOperationRunner.h"
#include "core/UserPort.h"
#include "panes/Pane.h"

namespace quorvane {

// What the Select destination folder dialog is opened with.
struct TargetRequest {
    bool isMove = false;
    std::string sourceFolder;
    std::string defaultTarget;  // empty when the inactive pane shows no file-system folder
};

class FileTransfers {
public:
    static constexpr const char* kCannotBind = "Have you heard about the karma/darma hypothesis?";
    static constexpr const char* kMoveNeedsOtherFolder = "Move requires a different target folder; try the 'Rename' command";
    static constexpr const char* kNoSource = "Try as you may, this folder won't source any file operations";
    static constexpr const char* kFailed = "This computer won't comply with your demands";
    static constexpr const char* kCannotDelete = "Neither man nor beast can delete in here";

    // Opens the dialog; none when it was cancelled, else the checked target folder path.
    using TargetChooser = std::function<std::optional<std::string>(const TargetRequest&)>;

    FileTransfers(UserPort& port, const GeneralSettings& general, FileOperationRunner& runner)
        : port_(port), general_(general), runner_(runner) {}

    // operation OperationFolders::kCopy or kMove; direct: no dialog, into the inactive pane's folder.
    void CopyOrMove(Pane& active, Pane& inactive, int operation, bool direct, const TargetChooser& chooseTarget);
    // To the trash, or for good (permanent, and always inside the trash) after a question.
    void Delete(Pane& active, Pane& inactive, bool permanent);
    // The selected trash items back to where they came from.
    void Restore(Pane& active, Pane& inactive);

    // Delivers paths (from sourceFolder) into targetFolder; the panes are the two panes.
    // Returns the operation done (1 copy, 2 move) or 0.
    int DropInto(Pane& active, Pane& inactive, const std::string& targetFolder, int operation,
                 const std::vector<std::string>& paths, const std::string& sourceFolder, bool reportFailure);

    // The full paths of the selected items the engine can take: file-system items, trashed items.
    static std::vector<std::string> SelectedPaths(const Pane& pane);
    static bool ShowsTrash(const Pane& pane);

private:
    int Transfer(const std::string& targetFolder, int operation, const std::vector<std::string>& paths,
                 const std::string& sourceFolder);
    void RefreshAfter(Pane& active, Pane& inactive, int operation);
    void SetChangeReports(Pane& first, Pane& second, bool enabled);
    bool ConfirmDeletingForGood(const Pane& pane);

    UserPort& port_;
    const GeneralSettings& general_;
    FileOperationRunner& runner_;
};

}  // namespace quorvane
