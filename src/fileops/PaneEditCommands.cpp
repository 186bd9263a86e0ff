/*
 * Registers the clipboard commands of one pane. Cut and Copy put the selected paths on the file
 * clipboard and are enabled by a selection. Both pastes hand the clipboard's list to
 * PaneFileOperations::DropInto for the pane's folder and are enabled by files on the clipboard.
 */
#include "fileops/PaneEditCommands.h"

#include <QMenu>
#include <QMenuBar>

#include "fileops/PaneFileOperations.h"
#include "panes/PaneShell.h"
#include "panes/PaneTransferPort.h"
#include "panes/PaneView.h"
#include "shell/FileClipboard.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

namespace quorvane {

void PaneEditCommands::AddTo(CommandTable& commands) {
    auto selected = [this] { return CommandState{view_.Logic().List().SelectedCount() > 0, std::nullopt}; };
    auto pasteable = [this] { return CommandState{view_.Shell().ClipboardHasFiles(), std::nullopt}; };
    commands.AddPlain(
        command::ClipboardCut, "Clipboard Cu&t", {QKeySequence(Qt::CTRL | Qt::Key_X)},
        "Put the selected items on the clipboard for moving", [this] { CutOrCopy(true); }, selected);
    commands.AddPlain(
        command::ClipboardCopy, "Clipboard &Copy", {QKeySequence(Qt::CTRL | Qt::Key_C)},
        "Put the selected items on the clipboard for copying", [this] { CutOrCopy(false); }, selected);
    commands.AddPlain(
        command::ClipboardPaste, "Clipboard &Paste", {QKeySequence(Qt::CTRL | Qt::Key_V)},
        "Copy or move the items of the clipboard into this folder", [this] { Paste(std::nullopt); }, pasteable);
    commands.AddPlain(
        command::PasteShortcut, "Paste &Shortcut", {}, "Make links to the items of the clipboard in this folder",
        [this] { Paste(Transfer::Link); }, pasteable);
}

void PaneEditCommands::CutOrCopy(bool cut) {
    Pane& pane = view_.Logic();
    // Entries of a directory only: the trash's items would travel under their trash names.
    // Items of an archive can be copied out but not moved.
    if (cut && pane.ShowsArchive()) {
        pane.Port().ReportMessage(kTransferFailed, true);
        return;
    }
    // Archive items use their copy sources. A pane with an empty directory path yields no paths
    // and so gets the message below.
    std::vector<std::string> paths = pane.ShowsArchive()            ? pane.SelectedCopySources()
                                     : pane.DirectoryPath().empty() ? std::vector<std::string>()
                                                                    : pane.SelectedItemPaths();
    if (paths.empty()) {
        pane.Port().ReportMessage(kCannotClipboard, true);
        return;
    }
    FileClipboard::Put(paths, cut);
    view_.Shell().RepaintViews();
}

void PaneEditCommands::Paste(std::optional<Transfer> transfer) {
    Pane& pane = view_.Logic();
    // An empty directory path reaches DropInto, which reports a failure. Passing true as the last
    // argument lets a completed move empty the clipboard.
    operations_.DropInto(pane.DirectoryPath(), transfer, FileClipboard::ReadClipboard(), true);
}

QMenu* PaneEditCommands::BuildMenu(QMenuBar* menuBar, CommandRouter& router) {
    QMenu* edit = menuBar->addMenu(QStringLiteral("&Edit"));
    router.AddToMenu(edit,
                     {command::ClipboardCut, command::ClipboardCopy, command::ClipboardPaste, command::PasteShortcut});
    return edit;
}

}  // namespace quorvane
