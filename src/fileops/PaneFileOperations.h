#pragma once
// The file operations of one pane widget, one set per pane: its runner (the
// progress dialog), its FileTransfers, and the shared "Target Folder History"
// of the Select destination folder dialog (loaded on first use, saved at
// exit). The pane's File and Edit menu commands, its clipboard paste, its
// context menu and its drag and drop all go through here; drops go through
// DropInto.
#include <memory>
#include <optional>
#include <string>

#include "core/HistoryList.h"
#include "fileops/FileOperationDialog.h"
#include "fileops/FileTransfers.h"
#include "panes/Pane.h"
#include "panes/PaneTransferPort.h"

namespace quorvane {

class PaneView;

class PaneFileOperations : public PaneTransferPort {
public:
    static constexpr const char* kHistorySection = "Target Folder History";

    PaneFileOperations(PaneView& view, PaneServices services);
    ~PaneFileOperations() override;

    // Gives the pane its file operations and the owners of its File, Edit and
    // Actions menus; the pane keeps them. Returns its operations.
    static PaneFileOperations& AttachTo(PaneView& view, PaneServices services);

    void CopyOrMove(Transfer transfer, bool direct);
    void Delete(bool permanent);
    // A folder other than the pane's items (the tree bar's), both panes updated.
    void DeleteFolder(const std::string& folderPath, bool permanent);
    void Restore();

    // Pastes and drops into a folder of this pane's (its own, a folder entry).
    void DropInto(const std::string& folder, std::optional<Transfer> transfer, const FileListData& data,
                  bool fromClipboard) override;
    void NewFromTemplate(const std::string& templatePath) override;

    // Tests replace the progress dialog with a runner of their own; nullptr puts it back.
    void SetRunner(FileOperationRunner* runner);

private:
    std::optional<std::string> ChooseTarget(const TargetRequest& request);
    HistoryList& TargetHistory();
    Pane& Active();
    Pane& Inactive();

    PaneView& view_;
    PaneServices services_;
    FileOperationDialog dialog_;
    FileOperationRunner* runner_ = &dialog_;
    FileTransfers transfers_;
    std::shared_ptr<HistoryList> history_;
};

}  // namespace quorvane
