// The selection commands of the pane widget ("Mark" menu and its keys).
#include "ui/CommandIds.h"
#include "panes/PaneView.h"
#include "panes/SelectItemsDialog.h"

namespace quorvane {
namespace {

// Adds the keypad modifier to the given ones, so the sequence names the numeric keypad's key
// rather than the main keyboard's.
QKeySequence GreyKey(Qt::KeyboardModifiers modifiers, Qt::Key key) {
    return QKeySequence(QKeyCombination(modifiers | Qt::KeypadModifier, key));
}

}  // namespace

void PaneView::BuildSelectionCommands() {
    // Two shared state callbacks: entries enables a command when the pane has any entries, and
    // selected when something is selected.
    auto entries = [this] { return CommandState{pane_->Selection().HasEntries(), std::nullopt}; };
    auto selected = [this] { return CommandState{pane_->Selection().HasSelection(), std::nullopt}; };
    // With direct, the dialog is skipped and the latest pattern is applied again. Otherwise the
    // dialog runs, and if Run returns false nothing is applied. After a true result, the latest
    // pattern (the one the dialog left) is applied with the same mode.
    auto group = [this](SelectMode mode, bool direct) {
        if (!direct && !SelectItemsDialog::Run(mode, pane_->Selection(), window())) return;
        pane_->Selection().ApplyLatestPattern(mode);
    };

    commands_.Add({command::SelectAll, QStringLiteral("Select &All"), {QKeySequence(Qt::CTRL | Qt::Key_A)},
                   QStringLiteral("Select every item, folders included"),
                   [this](const CommandContext&) { pane_->Selection().SelectAll(); }});
    commands_.Add({command::UnselectAll, QStringLiteral("Uns&elect all"), {QKeySequence(Qt::ALT | Qt::Key_A)},
                   QStringLiteral("Unselect every item"), [this](const CommandContext&) { pane_->Selection().UnselectAll(); }});
    commands_.Add({command::StickySelection, QStringLiteral("Stick&y selection"), {QKeySequence(Qt::ALT | Qt::Key_S)},
                   QStringLiteral("Keep the selection when clicking and moving with the cursor keys (both panes)"),
                   [this](const CommandContext&) {
                       // The new value comes from this pane alone and is written to both panes, so
                       // they agree afterwards even if they differed.
                       bool on = !pane_->Selection().StickyOn();
                       pane_->Selection().SetSticky(on);
                       if (other_) other_->Logic().Selection().SetSticky(on);
                   },
                   [this] {
                       PaneSelection& selection = pane_->Selection();
                       // Availability comes from the selection itself; checked mirrors this pane's
                       // sticky state only.
                       return CommandState{selection.StickyAvailable(), selection.StickyOn()};
                   }});
    commands_.Add({command::SelectGroup, QStringLiteral("&Select group..."),
                   {GreyKey(Qt::NoModifier, Qt::Key_Plus)}, QStringLiteral("Select the items that match a pattern"),
                   [group](const CommandContext&) { group(SelectMode::Select, false); }, entries});
    commands_.Add({command::UnselectGroup, QStringLiteral("&Unselect group..."),
                   {GreyKey(Qt::NoModifier, Qt::Key_Minus)}, QStringLiteral("Unselect the items that match a pattern"),
                   [group](const CommandContext&) { group(SelectMode::Unselect, false); }, selected});
    // Ctrl with keypad + or - repeats the latest pattern without the dialog.
    commands_.Add({command::SelectGroupDirect, QStringLiteral("Select group again"), {GreyKey(Qt::ControlModifier, Qt::Key_Plus)},
                   QStringLiteral("Select the items that match the latest pattern"),
                   [group](const CommandContext&) { group(SelectMode::Select, true); }, entries});
    commands_.Add({command::UnselectGroupDirect, QStringLiteral("Unselect group again"),
                   {GreyKey(Qt::ControlModifier, Qt::Key_Minus)},
                   QStringLiteral("Unselect the items that match the latest pattern"),
                   [group](const CommandContext&) { group(SelectMode::Unselect, true); }, selected});
    commands_.Add({command::InvertSelection, QStringLiteral("&Invert selection"), {GreyKey(Qt::NoModifier, Qt::Key_Asterisk)},
                   QStringLiteral("Select the unselected items and unselect the selected ones"),
                   [this](const CommandContext&) { pane_->Selection().InvertSelection(); }, entries});
    // Enabled only while something is selected, even though the extension comes from the focused
    // item.
    commands_.Add({command::SelectByExtension, QStringLiteral("Select by extension"), {GreyKey(Qt::AltModifier, Qt::Key_Plus)},
                   QStringLiteral("Select the items with the extension of the focused item"),
                   [this](const CommandContext&) { pane_->Selection().SelectByExtension(SelectMode::Select); }, selected});
    commands_.Add({command::UnselectByExtension, QStringLiteral("Unselect by extension"),
                   {GreyKey(Qt::AltModifier, Qt::Key_Minus)},
                   QStringLiteral("Unselect the items with the extension of the focused item"),
                   [this](const CommandContext&) { pane_->Selection().SelectByExtension(SelectMode::Unselect); }, selected});
    // No state callback is given here, nor for Unselect folders below.
    commands_.Add({command::SelectFolders, QStringLiteral("Select folders"), {QKeySequence(Qt::ALT | Qt::Key_D)},
                   QStringLiteral("Select every folder"),
                   [this](const CommandContext&) { pane_->Selection().SelectFolders(true); }});
    commands_.Add({command::UnselectFolders, QStringLiteral("Unselect folders"),
                   {QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_D)}, QStringLiteral("Unselect every folder"),
                   [this](const CommandContext&) { pane_->Selection().SelectFolders(false); }});
    // Storing is enabled only with a selection. Selecting or unselecting the stored names has no
    // state callback.
    commands_.Add({command::StoreSelection, QStringLiteral("S&tore"), {QKeySequence(Qt::CTRL | Qt::Key_F11)},
                   QStringLiteral("Remember the names of the selected items"),
                   [this](const CommandContext&) { pane_->Selection().StoreSelection(); }, selected});
    commands_.Add({command::SelectStored, QStringLiteral("&Select"), {QKeySequence(Qt::Key_F11)},
                   QStringLiteral("Select the items whose names were stored"),
                   [this](const CommandContext&) { pane_->Selection().ApplyStoredNames(SelectMode::Select); }});
    commands_.Add({command::UnselectStored, QStringLiteral("&Unselect"), {QKeySequence(Qt::ALT | Qt::Key_F11)},
                   QStringLiteral("Unselect the items whose names were stored"),
                   [this](const CommandContext&) { pane_->Selection().ApplyStoredNames(SelectMode::Unselect); }});
}

}  // namespace quorvane
