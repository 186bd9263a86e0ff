/*
 * Gives one pane view its file operations. It owns the progress dialog used as runner, a
 * FileTransfers that works between the active pane and the other one, and a target-folder history
 * shared with the other pane. AttachTo creates it, gives it to the view and attaches the command
 * owners that call into it.
 */
#include "fileops/PaneFileOperations.h"

#include "fileops/NewItemCreator.h"
#include "fileops/PaneActionsCommands.h"
#include "fileops/PaneBatchCommands.h"
#include "fileops/PaneEditCommands.h"
#include "fileops/PaneFileCommands.h"
#include "fileops/PaneListingCommands.h"
#include "fileops/SelectDestinationDialog.h"
#include "panes/PaneShell.h"
#include "panes/PaneView.h"

namespace quorvane {
namespace {

// One history for both panes of a program run (per settings store, so tests start afresh).
std::shared_ptr<HistoryList> SharedTargetHistory(const SettingsStore* store) {
    // The statics hold only a weak reference, so the list lives while some pane keeps it. Both
    // panes of one store share the list. A different store, or a list whose holders are all gone,
    // gets a fresh one.
    static const SettingsStore* owner = nullptr;
    static std::weak_ptr<HistoryList> shared;
    std::shared_ptr<HistoryList> history = shared.lock();
    if (!history || owner != store) {
        history = std::make_shared<HistoryList>();
        shared = history;
        owner = store;
    }
    return history;
}

}  // namespace

// Members are built in declaration order, so dialog_ exists before transfers_ is handed it.
PaneFileOperations::PaneFileOperations(PaneView& view, PaneServices services)
    : view_(view),
      services_(services),
      dialog_(&view),
      transfers_(services.port, services.general, dialog_),
      history_(SharedTargetHistory(&services.store)) {}

PaneFileOperations::~PaneFileOperations() = default;

PaneFileOperations& PaneFileOperations::AttachTo(PaneView& view, PaneServices services) {
    // The view takes ownership. The returned reference, and those given to the command owners,
    // stay valid while the view keeps it.
    auto owned = std::make_unique<PaneFileOperations>(view, services);
    PaneFileOperations& operations = *owned;
    view.SetTransferPort(std::move(owned));
    view.Attach(std::make_unique<PaneFileCommands>(view, operations));
    view.Attach(std::make_unique<PaneEditCommands>(view, operations));
    view.Attach(std::make_unique<PaneActionsCommands>(view));
    view.Attach(std::make_unique<PaneListingCommands>(view));
    view.Attach(std::make_unique<PaneBatchCommands>(view, services));
    return operations;
}

void PaneFileOperations::SetRunner(FileOperationRunner* runner) {
    runner_ = runner ? runner : &dialog_;
    // transfers_ gets the chosen runner too, so both use the same one.
    transfers_.SetRunner(*runner_);
}

Pane& PaneFileOperations::Active() { return view_.Logic(); }

Pane& PaneFileOperations::Inactive() { return view_.TargetPane(CommandContext{true}).Logic(); }

void PaneFileOperations::CopyOrMove(Transfer transfer, bool direct) {
    transfers_.CopyOrMove(Active(), Inactive(), transfer, direct,
                          [this](const TargetRequest& request) { return ChooseTarget(request); });
}

void PaneFileOperations::Delete(bool permanent) { transfers_.Delete(Active(), Inactive(), permanent); }

void PaneFileOperations::DeleteFolder(const std::string& folderPath, bool permanent) {
    transfers_.DeleteFolder(Active(), Inactive(), folderPath, permanent);
}

void PaneFileOperations::Restore() { transfers_.Restore(Active(), Inactive()); }

void PaneFileOperations::DropInto(const std::string& folder, std::optional<Transfer> transfer,
                                  const FileListData& data, bool fromClipboard) {
    if (folder.empty()) {
        services_.port.ReportMessage(FileTransfers::kFailed, true);
        return;
    }
    OperationFolders folders =
        transfers_.DropInto(Active(), Inactive(), folder, transfer, {data.paths, data.preferredEffect}, true);
    // What was cut has moved: the clipboard would name nothing any more.
    if (fromClipboard && folders.done == Transfer::Move) FileClipboard::Empty();
}

void PaneFileOperations::NewFromTemplate(const std::string& templatePath) {
    Pane& pane = Active();
    if (!pane.ShowsFileSystemFolder()) return;
    std::optional<std::string> arrived = transfers_.NewFromTemplate(pane, Inactive(), templatePath);
    if (!arrived) {
        pane.Port().ReportMessage(NewItemCreator::FailureText(false), true);
        return;
    }
    PaneItem* item = pane.Folder()->FindByName(*arrived);
    // The new item may be hidden from the list, so it is added before it is focused and renamed.
    if (item && item->viewState != ItemViewState::Shown) pane.AddItemToList(item, true);
    pane.List().ClearSelection();
    if (item) pane.List().SetFocused(pane.FindItemIndex(item));
    if (!item || !view_.Shell().RenameInPlace(item))
        pane.Port().ReportMessage(NewItemCreator::FailureText(false), true);
}

HistoryList& PaneFileOperations::TargetHistory() {
    // The first pane to use the shared list loads it and joins the save chain; the other pane then
    // finds it loaded, so the save is registered once. The callback keeps its own shared_ptr to
    // the list and skips a list that was never loaded.
    if (!history_->IsLoaded()) {
        history_->Load(services_.store, services_.general.nHistoryItems, kHistorySection);
        if (services_.saveChain) {
            const GeneralSettings* general = &services_.general;
            std::shared_ptr<HistoryList> history = history_;
            services_.saveChain->Join(SaveRank::TargetFolderHistory, [history, general](SettingsStore& store) {
                if (history->IsLoaded()) history->Save(store, general->nHistoryItems, kHistorySection);
            });
        }
    }
    return *history_;
}

std::optional<std::string> PaneFileOperations::ChooseTarget(const TargetRequest& request) {
    Pane& source = Active();
    SelectDestinationDialog dialog(
        &view_, request, TargetHistory(), services_.general.nHistoryItems, services_.general.bAskConfirmation,
        [&source](const std::string& text) { return TargetFolderCheck::ResolveFolder(source, text); });
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.TargetFolder();
}

}  // namespace quorvane
