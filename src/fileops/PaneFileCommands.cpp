/*
 * Registers the File menu commands of one pane view and builds that menu. Copy, Move, Delete and
 * Restore forward to the pane's PaneFileOperations. View and Edit go through ViewEditLauncher,
 * Rename goes to the pane shell, and Properties opens a modal dialog for the selected paths. Most
 * commands are enabled by a selection, Rename by a file-system folder, and Restore by a selection
 * in the trash.
 */
#include "fileops/PaneFileCommands.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

#include "editor/EditorWindows.h"
#include "fileops/PaneFileOperations.h"
#include "fileops/PropertiesDialog.h"
#include "fileops/ViewEditLauncher.h"
#include "panes/PaneShell.h"
#include "panes/PaneView.h"
#include "shell/ItemProperties.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

namespace quorvane {

bool PaneFileCommands::HasSelection() const { return view_.Logic().List().SelectedCount() > 0; }

void PaneFileCommands::AddTo(CommandTable& commands) {
    AddTransferCommands(commands);
    AddItemCommands(commands);
}

// A disabled command does nothing, also from its keys.
void PaneFileCommands::AddTransferCommands(CommandTable& commands) {
    auto selected = [this] { return CommandState{HasSelection(), std::nullopt}; };
    // Each factory call returns its own action closure that captures its transfer and direct flag.
    // With direct false, F5 and F6 ask for a target; with true, Ctrl+F5 and Ctrl+F6 go into the
    // other pane.
    auto copyOrMove = [this](Transfer transfer, bool direct) {
        return [this, transfer, direct] {
            // Checking the selection inside the action keeps a key press on an empty selection
            // from reaching the operations.
            if (HasSelection()) operations_.CopyOrMove(transfer, direct);
        };
    };
    auto remove = [this](bool permanent) {
        return [this, permanent] {
            if (HasSelection()) operations_.Delete(permanent);
        };
    };
    commands.AddPlain(command::CopyTo, "&Copy to...", {QKeySequence(Qt::Key_F5)},
                      "Copy the selected items to another folder", copyOrMove(Transfer::Copy, false), selected);
    commands.AddPlain(command::CopyToDirect, "Copy to the other pane", {QKeySequence(Qt::CTRL | Qt::Key_F5)},
                      "Copy the selected items into the other pane's folder", copyOrMove(Transfer::Copy, true),
                      selected);
    commands.AddPlain(command::MoveTo, "&Move to...", {QKeySequence(Qt::Key_F6)},
                      "Move the selected items to another folder", copyOrMove(Transfer::Move, false), selected);
    commands.AddPlain(command::MoveToDirect, "Move to the other pane", {QKeySequence(Qt::CTRL | Qt::Key_F6)},
                      "Move the selected items into the other pane's folder", copyOrMove(Transfer::Move, true),
                      selected);
    commands.AddPlain(command::Delete, "&Delete", {QKeySequence(Qt::Key_Delete)},
                      "Move the selected items to the trash", remove(false), selected);
    commands.AddPlain(command::DeleteForGood, "Delete for good", {QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
                      "Delete the selected items without the trash", remove(true), selected);
    commands.AddPlain(
        command::Restore, "Restore", {}, "Put the selected items of the trash back where they came from",
        [this] {
            if (HasSelection()) operations_.Restore();
        },
        [this] {
            return CommandState{HasSelection() && view_.Logic().ShowsTrash(), std::nullopt};
        });
}

void PaneFileCommands::AddItemCommands(CommandTable& commands) {
    auto fileSystem = [this] { return CommandState{view_.Logic().ShowsFileSystemFolder(), std::nullopt}; };
    auto selected = [this] { return CommandState{HasSelection(), std::nullopt}; };
    // View and Edit pass no state function, and each has a plain key and a Ctrl key. The tab in
    // the label carries the key text shown in the menu.
    commands.AddPlain(command::ViewFile, "&View\tF3", {QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_F3)},
                      "View file as text", [this] { RunViewEdit(true); });
    commands.AddPlain(command::EditFile, "&Edit\tF4", {QKeySequence(Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_F4)},
                      "Edit file as text", [this] { RunViewEdit(false); });
    commands.AddPlain(
        command::Rename, "&Rename", {QKeySequence(Qt::Key_F2)}, "Rename the focused item",
        [this] { view_.Shell().StartRename(); }, fileSystem);
    commands.AddPlain(
        command::Properties, "&Properties", {QKeySequence(Qt::Key_F12)}, "Show the properties of the selected items",
        [this] { ShowProperties(); }, selected);
}

// Ctrl held with F3 or F4 opens the file in a window of its own.
void PaneFileCommands::RunViewEdit(bool viewFlag) {
    // The modifier is read when the command runs, not taken from the shortcut, so a menu click
    // with Ctrl held also opens a separate window.
    bool ctrlHeld = QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
    Pane& pane = view_.Logic();
    ViewEditLauncher::Run(
        pane, viewFlag, [&pane](PaneItem& item) { return ViewEditLauncher::ItemFilePath(pane, item); },
        [ctrlHeld](const std::string& path, bool view) { OpenInEditor(path, view, ctrlHeld); });
}

void PaneFileCommands::ShowProperties() {
    Pane& pane = view_.Logic();
    // Outside a file-system folder the path list stays empty, which gives the same message as an
    // empty selection.
    std::vector<std::string> paths =
        pane.ShowsFileSystemFolder() ? pane.SelectedItemPaths() : std::vector<std::string>();
    if (paths.empty()) {
        pane.Port().ReportMessage(kNoPropertySheet, true);
        return;
    }
    ItemProperties properties = ItemProperties::OfSelection(paths);
    // An empty name from OfSelection is treated as no sheet, so the dialog opens only for a
    // described selection.
    if (properties.name.empty()) {
        pane.Port().ReportMessage(kNoPropertySheet, true);
        return;
    }
    PropertiesDialog dialog(properties, &view_);
    dialog.exec();
}

QMenu* PaneFileCommands::BuildMenu(QMenuBar* menuBar, CommandRouter& router) {
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    // The trailing 0 is a separator between the transfer group and View and Edit.
    router.AddToMenu(file,
                     {command::CopyTo, command::MoveTo, command::Delete, command::DeleteForGood, command::Restore, 0});
    // Ctrl+F5 and Ctrl+F6 have no menu entry; their actions carry the keys.
    for (int id : {command::CopyToDirect, command::MoveToDirect}) router.Action(id);
    // Another separator sets Rename and Properties apart.
    router.AddToMenu(file, {command::ViewFile, command::EditFile, 0, command::Rename, command::Properties});
    return file;
}

}  // namespace quorvane
