#pragma once
// The file-operation commands of one pane widget: Copy to and Move to (F5,
// F6; with Ctrl direct), Delete (Del to the trash, Shift+Del for good; in the
// trash always for good) and Restore, with the Select destination folder
// dialog and the progress dialog. The "Target Folder History" is shared by
// both panes, loaded on the dialog's first use and saved at exit.
#include <memory>
#include <string>
#include <vector>

#include "fileops/FileTransfers.h"
#include "fileops/FileOperationDialog.h"
#include "ui/CommandTable.h"
#include "core/HistoryList.h"
#include "panes/Pane.h"

namespace quorvane {

class PaneView;

class PaneFileOperations {
public:
    static constexpr const char* kHistorySection = "Target Folder History";

    PaneFileOperations(PaneView& view, PaneServices services);
    ~PaneFileOperations();

    void AddCommands(CommandTable& commands);

    // Delivers file-system paths dropped or pasted into this pane's folder (1 copy, 2 move).
    int DropInto(const std::vector<std::string>& paths, const std::string& sourceFolder, int operation);

    // Tests replace the progress dialog with a runner of their own.
    void SetRunner(FileOperationRunner* runner);

private:
    void CopyOrMove(int operation, bool direct);
    void Delete(bool permanent);
    std::optional<std::string> ChooseTarget(const TargetRequest& request);
    HistoryList& TargetHistory();
    Pane& Inactive();
    bool HasSelection() const;

    PaneView& view_;
    PaneServices services_;
    FileOperationDialog dialog_;
    std::unique_ptr<FileTransfers> commands_;
    std::shared_ptr<HistoryList> history_;
};

}  // namespace quorvane
