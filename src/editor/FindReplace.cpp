/*
 * Registers the editor view's find and replace commands and runs them. Find and Replace open
 * dialogs that read and write the shared history and settings. Find then hands the accepted text
 * to the view's search. Repeat Find reuses the newest history entry, and Find selection records
 * the selected text in the history before searching. Function-local static hooks let a caller take
 * over a dialog instead of having it run modally.
 */
#include "editor/FindReplace.h"

#include "editor/EditorCommandIds.h"
#include "editor/EditorShared.h"
#include "editor/EditorView.h"
#include "editor/FindDialog.h"
#include "editor/ReplaceDialog.h"
#include "editor/TextFinder.h"
#include "ui/CommandTable.h"

namespace quorvane {

namespace {

// The static is created on first use; while the function is empty, the dialog runs modally.
std::function<void(FindDialog&)>& FindDialogHook() {
    static std::function<void(FindDialog&)> hook;
    return hook;
}

std::function<void(ReplaceDialog&)>& ReplaceDialogHook() {
    static std::function<void(ReplaceDialog&)> hook;
    return hook;
}

}  // namespace

// Setting an empty function restores the modal run.
void FindReplace::SetFindDialogHook(std::function<void(FindDialog&)> hook) { FindDialogHook() = std::move(hook); }

void FindReplace::SetReplaceDialogHook(std::function<void(ReplaceDialog&)> hook) {
    ReplaceDialogHook() = std::move(hook);
}

void FindReplace::AddCommands(CommandTable& commands) {
    using namespace editor_command;
    commands.Add({editor_command::Find, QStringLiteral("&Find...\tCtrl+F"), {QKeySequence(Qt::CTRL | Qt::Key_F)},
                  QStringLiteral("Find a text"), [this](const CommandContext&) { Find(); }});
    // Repeat Find is enabled only while the find history holds an entry.
    commands.Add({editor_command::RepeatFind, QStringLiteral("Repeat Fi&nd\tF3"), {QKeySequence(Qt::Key_F3)},
                  QStringLiteral("Find the last text again"), [this](const CommandContext&) { RepeatFind(); },
                  [this] { return CommandState{!view_.Shared().FindHistory().Empty(), std::nullopt}; }});
    // Find selection needs a non-empty selection, and Replace needs a view that is not read-only.
    commands.Add({editor_command::FindSelection, QStringLiteral("Find &selection\tCtrl+F3"),
                  {QKeySequence(Qt::CTRL | Qt::Key_F3)}, QStringLiteral("Find the selected text"),
                  [this](const CommandContext&) { FindSelection(); },
                  [this] { return CommandState{!view_.Control().GetSelection().Empty(), std::nullopt}; }});
    commands.Add({editor_command::Replace, QStringLiteral("&Replace...\tCtrl+R"), {QKeySequence(Qt::CTRL | Qt::Key_R)},
                  QStringLiteral("Replace a text by another"), [this](const CommandContext&) { Replace(); },
                  [this] { return CommandState{!view_.IsReadOnly(), std::nullopt}; }});
}

void FindReplace::Find() {
    EditorShared& shared = view_.Shared();
    FindDialog dialog(view_.Control().GetSelectedText(), shared.FindHistory(), shared.HistoryCapacity(),
                       shared.Settings(), view_.Port(), &view_);
    // With a hook the dialog is never exec'd: nothing is searched unless the hook leaves its
    // result Accepted.
    if (FindDialogHook()) {
        FindDialogHook()(dialog);
        if (dialog.result() != QDialog::Accepted) return;
    } else if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // FindText is set only by a successful accept, so it is never empty here.
    view_.SearchText(dialog.FindText());
}

void FindReplace::RepeatFind() {
    std::optional<std::string> text = view_.Shared().FindHistory().MostRecent();
    // On an empty history this does nothing.
    if (text) view_.SearchText(*text);
}

void FindReplace::FindSelection() {
    std::string text = view_.Control().GetSelectedText();
    if (text.empty()) return;
    EditorShared& shared = view_.Shared();
    // Adding the text first makes a later Repeat Find search for this same selection.
    shared.FindHistory().Add(shared.HistoryCapacity(), text);
    view_.SearchText(text);
}

void FindReplace::Replace() {
    // The Replace dialog works on the control and finder itself, so its result is not checked.
    ReplaceDialog dialog(view_.Control(), view_.Finder(), view_.Shared(), view_.Port(), &view_);
    if (ReplaceDialogHook())
        ReplaceDialogHook()(dialog);
    else
        dialog.exec();
}

}  // namespace quorvane
