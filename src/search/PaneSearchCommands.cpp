/*
 * Gives each pane a Find text in files command and a Sync touch command, both enabled only while
 * the pane shows a file-system folder. Find text loads the shared GrepSettings on first use and
 * runs the dialog. It then hands the dialog's request to SelectFilesContainingText, with a
 * callback that scrolls the current view to the first row found.
 */
#include "search/PaneSearchCommands.h"

#include <QAbstractItemView>
#include <QMenu>

#include "fileops/SyncTouch.h"
#include "panes/PaneListModel.h"
#include "panes/PaneView.h"
#include "search/FindInFilesDialog.h"
#include "search/GrepSettings.h"
#include "search/PaneTextSearch.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

namespace quorvane {
namespace {

constexpr const char* kFindTextPrompt = "Select files that contain some specified text string";
constexpr const char* kSyncTouchPrompt = "Match modification times of items (from active pane onto the inactive one)";

}  // namespace

PaneSearchCommands::PaneSearchCommands(PaneView& view, PaneServices services, std::shared_ptr<GrepSettings> grep)
    : view_(view), services_(services), grep_(std::move(grep)) {}

void PaneSearchCommands::AttachTo(PaneView& view, PaneServices services, std::shared_ptr<GrepSettings> grep) {
    // The view takes ownership of the new instance.
    view.Attach(std::make_unique<PaneSearchCommands>(view, services, std::move(grep)));
}

void PaneSearchCommands::AddTo(CommandTable& commands) {
    // Archive folders join once they can be read as folders.
    auto fileSystem = [this] { return CommandState{view_.Logic().ShowsFileSystemFolder(), std::nullopt}; };
    commands.AddPlain(
        command::FindTextInFiles, "Containing &text...", {QKeySequence(Qt::CTRL | Qt::Key_G)}, kFindTextPrompt,
        [this] { FindTextInFiles(); }, fileSystem);
    commands.AddPlain(
        command::SyncTouch, "S&ync touch", {}, kSyncTouchPrompt,
        [this] {
            // Nothing happens when the pane has no other pane.
            if (PaneView* other = view_.OtherPane()) SyncTouch(view_.Logic(), other->Logic());
        },
        fileSystem);
}

void PaneSearchCommands::AddToAdvancedMenu(QMenu* advanced, CommandRouter& router) {
    router.AddToMenu(advanced, {command::FindTextInFiles, command::SyncTouch});
    // The status prompts are reused as the menu actions' tooltips.
    router.Action(command::FindTextInFiles)->setToolTip(QString::fromUtf8(kFindTextPrompt));
    router.Action(command::SyncTouch)->setToolTip(QString::fromUtf8(kSyncTouchPrompt));
}

void PaneSearchCommands::FindTextInFiles() {
    Pane& pane = view_.Logic();
    // The command's enabling test is repeated before any setting is loaded.
    if (!pane.ShowsFileSystemFolder()) return;
    const int capacity = services_.general.nHistoryItems;
    // Loading happens only on first use, and after Load, Save writes the options and the types
    // history at exit.
    if (!grep_->IsLoaded()) grep_->Load(services_.store, capacity);
    FindInFilesDialog dialog(*grep_, capacity, pane.Folder()->DisplayName(), services_.port, view_.window());
    // The pane may have changed folder while the modal dialog ran, so the test is made again
    // before the scan.
    if (dialog.exec() != QDialog::Accepted || !pane.ShowsFileSystemFolder()) return;
    SelectFilesContainingText(pane, dialog.Request(), [this](int row) {
        // When the pane has no current view, nothing is scrolled.
        if (QAbstractItemView* list = view_.CurrentView()) list->scrollTo(view_.Model().index(row, 0));
    });
}

}  // namespace quorvane
