/*
 * Registers the Actions commands of one pane view and builds the menu that lists them. Each
 * command has a state function that enables it from the pane's folder, selection or clipboard. New
 * file and New folder go through NewItemCreator and then start an in-place rename; the other
 * commands hand the pane to their own helpers.
 */
#include "fileops/PaneActionsCommands.h"

#include <QMenu>
#include <QMenuBar>

#include "fileops/NewItemCreator.h"
#include "fileops/PaneSplitMerge.h"
#include "fileops/PasteHardLink.h"
#include "fileops/Shredder.h"
#include "fileops/TouchDates.h"
#include "panes/InPlaceRename.h"
#include "panes/PaneShell.h"
#include "panes/PaneView.h"
#include "shell/FileClipboard.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

namespace quorvane {

void PaneActionsCommands::AddTo(CommandTable& commands) {
    // Split needs exactly one selected item and Merge at least one. With two items selected, Split
    // is disabled and Merge is enabled.
    auto splitMergeState = [this](bool one) {
        const Pane& pane = view_.Logic();
        const int count = pane.List().SelectedCount();
        return CommandState{pane.ShowsFileSystemFolder() && (one ? count == 1 : count > 0), std::nullopt};
    };
    commands.AddPlain(
        command::SplitFile, "&Split file", {}, "Split the selected file into smaller chunks",
        [this] { SplitSelectedFile(view_); }, [=] { return splitMergeState(true); });
    commands.AddPlain(
        command::MergeFiles, "&Merge files", {}, "Combine selected items into a single file (in the order shown in pane)",
        [this] { MergeSelectedFiles(view_); }, [=] { return splitMergeState(false); });
    auto fileSystem = [this] { return CommandState{view_.Logic().ShowsFileSystemFolder(), std::nullopt}; };
    commands.AddPlain(
        command::NewFile, "New &file", {QKeySequence(Qt::Key_F7)}, "Create an empty file and rename it",
        [this] { NewItem(false); }, fileSystem);
    commands.AddPlain(
        command::NewFolder, "&New folder", {QKeySequence(Qt::Key_F8)}, "Create an empty folder and rename it",
        [this] { NewItem(true); }, fileSystem);
    auto selectedInFileSystem = [this] {
        const Pane& pane = view_.Logic();
        return CommandState{pane.ShowsFileSystemFolder() && pane.List().SelectedCount() > 0, std::nullopt};
    };
    commands.AddPlain(
        command::Shred, "Shre&d", {}, "Permanently obliterate selected files and folders (careful!)",
        [this] { Shredder::ShredSelectedItems(view_.Logic()); }, selectedInFileSystem);
    commands.AddPlain(
        command::TouchDates, "&Touch dates", {}, "Set the modification date of selected items to the present time",
        [this] { TouchSelectedItems(view_.Logic()); }, selectedInFileSystem);
    commands.AddPlain(
        command::PasteHardLink, "Paste &hard link", {},
        "Create hard links for the items held in the Clipboard (same file system only)", [this] { PasteHardLinks(); },
        [this] {
            return CommandState{view_.Logic().ShowsFileSystemFolder() && view_.Shell().ClipboardHasFiles(), std::nullopt};
        });
}

void PaneActionsCommands::PasteHardLinks() {
    bool listed = view_.Shell().ClipboardHasFiles();
    // With no files on the clipboard, the helper gets nullopt and the clipboard is not read.
    PasteHardLink(view_.Logic(), listed ? std::optional(FileClipboard::ReadClipboard().paths) : std::nullopt);
}

void PaneActionsCommands::NewItem(bool folder) {
    Pane& pane = view_.Logic();
    // Checked again here, as in the command's state function, so the call does nothing outside a
    // file-system folder.
    if (!pane.ShowsFileSystemFolder()) return;
    PaneItem* item = NewItemCreator::Create(pane, folder);
    if (!item) return;
    // Create left the pane's change reports paused for the rename. If the rename cannot start, End
    // is called on the pane before the failure is reported, with the same text Create uses for its
    // own failures.
    if (!view_.Shell().RenameInPlace(item)) {
        InPlaceRename::End(pane);
        pane.Port().ReportMessage(NewItemCreator::FailureText(folder), true);
    }
}

QMenu* PaneActionsCommands::BuildMenu(QMenuBar* menuBar, CommandRouter& router) {
    QMenu* actions = menuBar->addMenu(QStringLiteral("Actio&ns"));
    router.AddToMenu(actions, {command::NewFile, command::NewFolder});
    // Each 0 is a separator. Hard link, Shred and Touch dates, and Split and Merge form groups
    // below the two New entries.
    router.AddToMenu(actions, {0, command::PasteHardLink, 0, command::Shred, command::TouchDates, 0, command::SplitFile, command::MergeFiles});
    return actions;
}

}  // namespace quorvane
