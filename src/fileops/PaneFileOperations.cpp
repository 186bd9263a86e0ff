#include "fileops/PaneFileOperations.h"

#include <QKeySequence>

#include "fileops/OperationFolders.h"
#include "fileops/SelectDestinationDialog.h"
#include "ui/CommandIds.h"
#include "panes/PaneView.h"
#include "shell/UserDirectories.h"

namespace quorvane {
namespace {

// One history for both panes of a program run (per settings store, so tests start afresh).
std::shared_ptr<HistoryList> SharedTargetHistory(const SettingsStore* store) {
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

PaneFileOperations::PaneFileOperations(PaneView& view, PaneServices services)
    : view_(view),
      services_(services),
      dialog_(&view),
      commands_(std::make_unique<FileTransfers>(services.port, services.general, dialog_)),
      history_(SharedTargetHistory(&services.store)) {}

PaneFileOperations::~PaneFileOperations() = default;

void PaneFileOperations::SetRunner(FileOperationRunner* runner) {
    commands_ = std::make_unique<FileTransfers>(services_.port, services_.general, runner ? *runner : dialog_);
}

Pane& PaneFileOperations::Inactive() { return view_.TargetPane(CommandContext{true}).Logic(); }

bool PaneFileOperations::HasSelection() const { return view_.Logic().List().SelectedCount() > 0; }

void PaneFileOperations::AddCommands(CommandTable& commands) {
    auto selected = [this] { return CommandState{HasSelection(), std::nullopt}; };
    auto add = [&](int id, const char* caption, QList<QKeySequence> keys, const char* prompt, std::function<void()> run,
                   std::function<CommandState()> update) {
        commands.Add({id, QString::fromUtf8(caption), std::move(keys), QString::fromUtf8(prompt),
                      [run = std::move(run)](const CommandContext&) { run(); }, std::move(update)});
    };
    add(command::CopyTo, "&Copy to...", {QKeySequence(Qt::Key_F5)}, "Copy the selected items to another folder",
        [this] { CopyOrMove(OperationFolders::kCopy, false); }, selected);
    add(command::CopyToDirect, "Copy to the other pane", {QKeySequence(Qt::CTRL | Qt::Key_F5)},
        "Copy the selected items into the other pane's folder", [this] { CopyOrMove(OperationFolders::kCopy, true); },
        selected);
    add(command::MoveTo, "&Move to...", {QKeySequence(Qt::Key_F6)}, "Move the selected items to another folder",
        [this] { CopyOrMove(OperationFolders::kMove, false); }, selected);
    add(command::MoveToDirect, "Move to the other pane", {QKeySequence(Qt::CTRL | Qt::Key_F6)},
        "Move the selected items into the other pane's folder", [this] { CopyOrMove(OperationFolders::kMove, true); },
        selected);
    add(command::Delete, "&Delete", {QKeySequence(Qt::Key_Delete)}, "Move the selected items to the trash",
        [this] { Delete(false); }, selected);
    add(command::DeleteForGood, "Delete for good", {QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        "Delete the selected items without the trash", [this] { Delete(true); },
        selected);
    add(command::Restore, "Restore", {}, "Put the selected items of the trash back where they came from",
        [this] {
            if (HasSelection()) commands_->Restore(view_.Logic(), Inactive());
        },
        [this] { return CommandState{HasSelection() && FileTransfers::ShowsTrash(view_.Logic()), std::nullopt}; });
}

void PaneFileOperations::CopyOrMove(int operation, bool direct) {
    if (!HasSelection()) return;
    commands_->CopyOrMove(view_.Logic(), Inactive(), operation, direct,
                          [this](const TargetRequest& request) { return ChooseTarget(request); });
}

void PaneFileOperations::Delete(bool permanent) {
    // A disabled command does nothing, also from its keys.
    if (HasSelection()) commands_->Delete(view_.Logic(), Inactive(), permanent);
}

int PaneFileOperations::DropInto(const std::vector<std::string>& paths, const std::string& sourceFolder, int operation) {
    Pane& pane = view_.Logic();
    if (!pane.ShowsFileSystemFolder()) return 0;
    return commands_->DropInto(pane, Inactive(), pane.Folder()->Path(), operation, paths, sourceFolder, true);
}

HistoryList& PaneFileOperations::TargetHistory() {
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
    std::string home = UserDirectories::Home();
    SelectDestinationDialog dialog(&view_, request, TargetHistory(), services_.general.nHistoryItems,
                                    services_.general.bAskConfirmation, [request, home](const std::string& text) {
                                        return TargetFolderCheck::ResolveFolder(text, request.sourceFolder, home);
                                    });
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.TargetFolder();
}

}  // namespace quorvane
