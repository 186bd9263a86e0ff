/*
 * Registers the Mark commands in the command table and lays out the Mark menu. Each command pairs
 * an id with menu text, a shortcut, a help line and an action on the pane's PaneSelection. Some
 * also get a state function, whose first value enables the entry and whose second, when set,
 * checks it. BuildMenu places entries by id through the router. Commands without a menu entry
 * still get router actions, so their keys work.
 */
#include "panes/PaneMarkCommands.h"

#include <QMenu>
#include <QMenuBar>

#include "panes/PaneView.h"
#include "panes/SelectItemsDialog.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

namespace quorvane {
namespace {

QKeySequence GreyKey(Qt::KeyboardModifiers modifiers, Qt::Key key) {
    // KeypadModifier binds these to the grey keypad plus, minus and asterisk, not the main
    // keyboard's keys of the same name.
    return QKeySequence(QKeyCombination(modifiers | Qt::KeypadModifier, key));
}

}  // namespace

void PaneMarkCommands::AddTo(CommandTable& commands) {
    Pane& pane = view_.Logic();
    // entries enables a command when the pane has any entries, and selected when something is
    // selected. nullopt leaves the entry uncheckable.
    auto entries = [&pane] { return CommandState{pane.Selection().HasEntries(), std::nullopt}; };
    auto selected = [&pane] { return CommandState{pane.Selection().HasSelection(), std::nullopt}; };
    auto group = [this, &pane](SelectMode mode, bool direct) {
        // The dialog runs only for the non-direct commands, and a false result (a cancel) stops
        // there. Both paths then apply the latest pattern, so the direct variants reuse it without
        // asking.
        if (!direct && !SelectItemsDialog::Run(mode, pane.Selection(), view_.window())) return;
        pane.Selection().ApplyLatestPattern(mode);
    };

    commands.Add({command::SelectAll,
                  QStringLiteral("Select &All"),
                  {QKeySequence(Qt::CTRL | Qt::Key_A)},
                  QStringLiteral("Select every item, folders included"),
                  [&pane](const CommandContext&) { pane.Selection().SelectAll(); }});
    commands.Add({command::UnselectAll,
                  QStringLiteral("Uns&elect all"),
                  {QKeySequence(Qt::ALT | Qt::Key_A)},
                  QStringLiteral("Unselect every item"),
                  [&pane](const CommandContext&) { pane.Selection().UnselectAll(); }});
    commands.Add({command::StickySelection,
                  QStringLiteral("Stick&y selection"),
                  {QKeySequence(Qt::ALT | Qt::Key_S)},
                  QStringLiteral("Keep the selection when clicking and moving with the cursor keys (both panes)"),
                  [this, &pane](const CommandContext&) {
                      // Reads this pane's state, flips it and sets the same value in the other
                      // pane, so both panes agree afterwards even if they differed before.
                      bool on = !pane.Selection().StickyOn();
                      pane.Selection().SetSticky(on);
                      if (PaneView* other = view_.OtherPane()) other->Logic().Selection().SetSticky(on);
                  },
                  [&pane] {
                      PaneSelection& selection = pane.Selection();
                      // The entry is enabled only while sticky selection is available, and checked
                      // while it is on.
                      return CommandState{selection.StickyAvailable(), selection.StickyOn()};
                  }});
    commands.Add({command::SelectGroup,
                  QStringLiteral("&Select group..."),
                  {GreyKey(Qt::NoModifier, Qt::Key_Plus)},
                  QStringLiteral("Select the items that match a pattern"),
                  [group](const CommandContext&) { group(SelectMode::Select, false); },
                  entries});
    commands.Add({command::UnselectGroup,
                  QStringLiteral("&Unselect group..."),
                  {GreyKey(Qt::NoModifier, Qt::Key_Minus)},
                  QStringLiteral("Unselect the items that match a pattern"),
                  [group](const CommandContext&) { group(SelectMode::Unselect, false); },
                  selected});
    // Ctrl with the grey key repeats the group command with the latest pattern and no dialog.
    commands.Add({command::SelectGroupDirect,
                  QStringLiteral("Select group again"),
                  {GreyKey(Qt::ControlModifier, Qt::Key_Plus)},
                  QStringLiteral("Select the items that match the latest pattern"),
                  [group](const CommandContext&) { group(SelectMode::Select, true); },
                  entries});
    commands.Add({command::UnselectGroupDirect,
                  QStringLiteral("Unselect group again"),
                  {GreyKey(Qt::ControlModifier, Qt::Key_Minus)},
                  QStringLiteral("Unselect the items that match the latest pattern"),
                  [group](const CommandContext&) { group(SelectMode::Unselect, true); },
                  selected});
    commands.Add({command::InvertSelection,
                  QStringLiteral("&Invert selection"),
                  {GreyKey(Qt::NoModifier, Qt::Key_Asterisk)},
                  QStringLiteral("Select the unselected items and unselect the selected ones"),
                  [&pane](const CommandContext&) { pane.Selection().InvertSelection(); },
                  entries});
    // Both extension commands take the extension from the focused item and share the selected
    // test.
    commands.Add({command::SelectByExtension,
                  QStringLiteral("Select by extension"),
                  {GreyKey(Qt::AltModifier, Qt::Key_Plus)},
                  QStringLiteral("Select the items with the extension of the focused item"),
                  [&pane](const CommandContext&) { pane.Selection().SelectByExtension(SelectMode::Select); },
                  selected});
    commands.Add({command::UnselectByExtension,
                  QStringLiteral("Unselect by extension"),
                  {GreyKey(Qt::AltModifier, Qt::Key_Minus)},
                  QStringLiteral("Unselect the items with the extension of the focused item"),
                  [&pane](const CommandContext&) { pane.Selection().SelectByExtension(SelectMode::Unselect); },
                  selected});
    // SelectFolders(true) selects every folder; false unselects them.
    commands.Add({command::SelectFolders,
                  QStringLiteral("Select folders"),
                  {QKeySequence(Qt::ALT | Qt::Key_D)},
                  QStringLiteral("Select every folder"),
                  [&pane](const CommandContext&) { pane.Selection().SelectFolders(true); }});
    commands.Add({command::UnselectFolders,
                  QStringLiteral("Unselect folders"),
                  {QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_D)},
                  QStringLiteral("Unselect every folder"),
                  [&pane](const CommandContext&) { pane.Selection().SelectFolders(false); }});
    // Store needs a selection. The stored-name commands below have no state function, so whatever
    // happens with nothing stored is left to ApplyStoredNames.
    commands.Add({command::StoreSelection,
                  QStringLiteral("S&tore"),
                  {QKeySequence(Qt::CTRL | Qt::Key_F11)},
                  QStringLiteral("Remember the names of the selected items"),
                  [&pane](const CommandContext&) { pane.Selection().StoreSelection(); },
                  selected});
    commands.Add({command::SelectStored,
                  QStringLiteral("&Select"),
                  {QKeySequence(Qt::Key_F11)},
                  QStringLiteral("Select the items whose names were stored"),
                  [&pane](const CommandContext&) { pane.Selection().ApplyStoredNames(SelectMode::Select); }});
    commands.Add({command::UnselectStored,
                  QStringLiteral("&Unselect"),
                  {QKeySequence(Qt::ALT | Qt::Key_F11)},
                  QStringLiteral("Unselect the items whose names were stored"),
                  [&pane](const CommandContext&) { pane.Selection().ApplyStoredNames(SelectMode::Unselect); }});
}

QMenu* PaneMarkCommands::BuildMenu(QMenuBar* menuBar, CommandRouter& router) {
    QMenu* mark = menuBar->addMenu(QStringLiteral("&Mark"));
    router.AddToMenu(mark, {command::SelectAll, command::UnselectAll, command::StickySelection, 0, command::SelectGroup,
                            command::UnselectGroup, command::InvertSelection, 0});
    // The three stored-selection commands sit in their own submenu under Mark.
    QMenu* clipboard = mark->addMenu(QStringLiteral("Selection &clipboard"));
    router.AddToMenu(clipboard, {command::StoreSelection, command::SelectStored, command::UnselectStored});
    // The keys without a menu entry get their actions too, so that their shortcuts work.
    for (int id : {command::SelectGroupDirect, command::UnselectGroupDirect, command::SelectByExtension,
                   command::UnselectByExtension, command::SelectFolders, command::UnselectFolders})
        router.Action(id);
    // Returns the Mark menu so the caller can keep it.
    return mark;
}

}  // namespace quorvane
