/*
 * Holds the one set of AutoText blocks that every editor view shares, and gives each view its
 * AutoText commands: Define, Mnemonics and one insert command per slot on Ctrl+0 to Ctrl+9. All of
 * these are enabled only in a view that is not read-only, and an insert command only when its slot
 * is defined. The mnemonics window is created on the first toggle. Its choices return focus to the
 * editor control and run the same insert command as Ctrl+digit.
 */
#include "editor/AutoTextModule.h"

#include "editor/AutoTextDefineDialog.h"
#include "editor/TextEditing.h"
#include "editor/EditorCommandIds.h"
#include "editor/EditorShared.h"
#include "editor/EditorView.h"
#include "ui/CommandTable.h"

namespace quorvane {
namespace {

namespace id = editor_command;

int BlockNumberOf(int commandId) {
    const int number = commandId - id::AutoTextBlock0;
    // Ids outside the ten block commands give -1, so MenuCaption answers nothing for them.
    return number >= 0 && number < kAutoTextBlockCount ? number : -1;
}

}  // namespace

AutoTextBlocks& SharedAutoTextBlocks() {
    static AutoTextBlocks blocks;
    return blocks;
}

void LoadAutoTextBlocks(SettingsStore& store) { SharedAutoTextBlocks().Load(store); }

void SaveAutoTextBlocks(SettingsStore& store) {
    // Save writes all ten sections, so calling it before any Load would overwrite the stored
    // blocks with empty ones; the check prevents that.
    if (SharedAutoTextBlocks().IsLoaded()) SharedAutoTextBlocks().Save(store);
}

AutoTextModule::~AutoTextModule() { delete mnemonics_.data(); }

bool AutoTextModule::EditorMode() const { return !view_.IsReadOnly(); }

void AutoTextModule::AddCommands(CommandTable& commands) {
    commands.Add({id::AutoTextDefine, "&Define...\tCtrl+D", {QKeySequence(Qt::CTRL | Qt::Key_D)},
                  "Add or edit the AutoText blocks", [this](const CommandContext&) { Define(); },
                  [this] { return CommandState{EditorMode(), std::nullopt}; }});
    commands.Add({id::AutoTextMnemonics, "&Mnemonics\tCtrl+M", {QKeySequence(Qt::CTRL | Qt::Key_M)},
                  "Show or hide the AutoText list", [this](const CommandContext&) { ToggleMnemonics(); },
                  [this] { return CommandState{EditorMode(), mnemonics_ && mnemonics_->isVisible()}; }});
    for (int number = 0; number < kAutoTextBlockCount; ++number) {
        // Qt's digit key codes are consecutive, so Key_0 + number binds Ctrl+0 through Ctrl+9.
        commands.Add({id::AutoTextBlock0 + number, QStringLiteral("(Undefined)\tCtrl+%1").arg(number),
                      {QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + number))},
                      "Insert this AutoText block", [this, number](const CommandContext&) { InsertBlock(number); },
                      [this, number] {
                          return CommandState{EditorMode() && SharedAutoTextBlocks().Block(number).IsDefined(),
                                              std::nullopt};
                      }});
    }
}

std::optional<std::string> AutoTextModule::MenuCaption(int commandId) const {
    const int number = BlockNumberOf(commandId);
    // An undefined slot gets no caption; a defined block 3 named "Bold" gives "&3: Bold\tCtrl+3".
    if (number < 0 || !SharedAutoTextBlocks().Block(number).IsDefined()) return std::nullopt;
    return AutoTextMenuText(number, SharedAutoTextBlocks().Block(number));
}

void AutoTextModule::InsertBlock(int number) {
    // A read-only view inserts nothing, whichever path invoked the command.
    if (!EditorMode()) return;
    TextEditing editing(view_.Control(), view_.Settings(), view_.Port());
    editing.InsertAutoText(SharedAutoTextBlocks().Block(number));
}

void AutoTextModule::Define() {
    AutoTextDefineDialog dialog(&view_, SharedAutoTextBlocks(), view_.Port());
    dialog.exec();
    // An open mnemonics list is refilled, so renamed or newly defined slots show at once.
    if (mnemonics_) mnemonics_->Refill();
}

void AutoTextModule::ToggleMnemonics() {
    if (mnemonics_) {
        // Once the window exists, later toggles only hide or show it and do not build a new one.
        mnemonics_->setVisible(!mnemonics_->isVisible());
        return;
    }
    EditorShared& shared = view_.Shared();
    // The window is parented to the view's top-level window, not to the view, so it floats as a
    // tool window of that window.
    mnemonics_ = new AutoTextMnemonics(
        view_.window(), SharedAutoTextBlocks(), view_.Port(), shared.Store(),
        [&shared] { return shared.General().bSaveSettings; },
        [view = &view_](int number) {
            // Focus goes back to the editor control before the command runs, so the block is
            // inserted where the user was typing.
            view->Control().SetFocus();
            view->RunCommand(id::AutoTextBlock0 + number);
        });
    mnemonics_->show();
}

}  // namespace quorvane
