/*
 * Registers Generate batch for one pane, enabled when the pane shows a file-system folder with a
 * selection. It hands the selected paths, the pane folders and the template history to
 * BatchScriptWindow.
 */
#include "fileops/PaneBatchCommands.h"

#include <QMenu>

#include "fileops/BatchScriptWindow.h"
#include "fileops/BatchTemplateDialog.h"
#include "panes/PaneView.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

namespace quorvane {

void PaneBatchCommands::AddTo(CommandTable& commands) {
    commands.AddPlain(
        command::GenerateBatch, "&Generate batch...", {QKeySequence(Qt::CTRL | Qt::Key_B)},
        "Create a batch file using the selected items and a command template", [this] { GenerateBatch(); },
        [this] {
            const Pane& pane = view_.Logic();
            return CommandState{pane.ShowsFileSystemFolder() && pane.List().SelectedCount() > 0, std::nullopt};
        });
}

void PaneBatchCommands::AddToMenu(QMenu* menu, CommandRouter& router) {
    router.AddToMenu(menu, {0, command::GenerateBatch});
}

void PaneBatchCommands::GenerateBatch() {
    Pane& pane = view_.Logic();
    if (!pane.ShowsFileSystemFolder() || pane.List().SelectedCount() == 0) return;
    PaneView* other = view_.OtherPane();
    const std::string here = pane.DirectoryPath();
    const std::string there = other ? other->Logic().DirectoryPath() : here;
    // The first two folders follow the pane index, not which pane is active, and the third is
    // always the other pane's. From pane 1 at /b with the other at /a, this gives {/a, /b, /a}.
    // Without another pane, all three are the pane's own.
    const BatchFolders folders{pane.Index() == 0 ? here : there, pane.Index() == 0 ? there : here, there};
    std::shared_ptr<HistoryList> history =
        BatchTemplateHistory(services_.store, services_.general, services_.saveChain);
    BatchScriptWindow::Generate(&view_, services_.port, *history, services_.general.nHistoryItems,
                                pane.SelectedItemPaths(), folders, here);
}

}  // namespace quorvane
