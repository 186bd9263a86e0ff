/*
 * Registers the comparison commands on a CommandTable, each with an action lambda and a state
 * lambda. Synchronize Panes and Locate identical both run SynchronizePanes on the two panes fixed
 * at construction and differ only in mode. Both are enabled only while the panes show different
 * folders. Sync on Content, Scroll to top and the scrolling message act on whichever pane
 * activePane_ returns at that moment. The scrolling switch lives in the SyncScrolling member, and
 * its On() state also feeds the state lambda of the Sync scrolling command.
 */
#include "search/PaneCompareCommands.h"

#include <QAbstractItemView>
#include <QMenu>

#include "panes/PaneListModel.h"
#include "panes/PaneView.h"
#include "search/SyncOnContent.h"
#include "search/SynchronizePanes.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

namespace quorvane {

PaneCompareCommands::PaneCompareCommands(PaneView& first, PaneView& second, std::function<PaneView&()> activePane,
                                         std::function<bool()> sideBySide)
    : first_(first), second_(second), activePane_(activePane), scrolling_(first, second, activePane, std::move(sideBySide)) {}

void PaneCompareCommands::AddTo(CommandTable& commands) {
    auto differentFolders = [this] {
        // The second field is nullopt here, while the Sync scrolling command passes its on state
        // there.
        return CommandState{PanesShowDifferentFolders(first_.Logic(), second_.Logic()), std::nullopt};
    };
    auto synchronize = [this](ComparisonMode mode) { SynchronizePanes(first_.Logic(), second_.Logic(), mode); };
    commands.AddPlain(command::SynchronizePanes, "Synchronize &Panes", {QKeySequence(Qt::Key_F9)},
                      "Select the items that are newer or missing in the other pane (both panes)",
                      [synchronize] { synchronize(ComparisonMode::Differing); }, differentFolders);
    commands.AddPlain(command::LocateIdentical, "&Locate identical", {QKeySequence(Qt::CTRL | Qt::Key_F9)},
                      "Select the items that are the same in both panes",
                      [synchronize] { synchronize(ComparisonMode::Identical); }, differentFolders);
    commands.AddPlain(command::SyncOnContent, "Sync on &Content", {QKeySequence(Qt::ALT | Qt::Key_F9)},
                      "Select the items whose contents differ from their namesakes in the other pane",
                      [this] {
                          PaneView& active = activePane_();
                          // Nothing happens when the active pane has no other pane.
                          if (PaneView* other = active.OtherPane()) SyncOnContent(active.Logic(), other->Logic());
                      });
    commands.AddPlain(command::SyncScrolling, "&Sync scrolling", {QKeySequence(Qt::CTRL | Qt::Key_Y)},
                      "Let the other pane follow the focused item by its name", [this] { ToggleSyncScrolling(); },
                      [this] { return CommandState{true, scrolling_.On()}; });
    commands.AddPlain(command::ScrollToTop, "Scroll to t&op", {QKeySequence(Qt::CTRL | Qt::Key_P)},
                      "Scroll the list so that the focused item is at the top", [this] { ScrollToTop(); },
                      [this] { return CommandState{activePane_().CurrentViewStyle() == ViewStyle::Details, std::nullopt}; });
}

void PaneCompareCommands::AddToMenu(QMenu* menu, CommandRouter& router) {
    // The leading 0 is the separator the header describes, placed before the five commands.
    router.AddToMenu(menu, {0, command::SynchronizePanes, command::LocateIdentical, command::SyncOnContent,
                            command::SyncScrolling, command::ScrollToTop});
}

void PaneCompareCommands::ToggleSyncScrolling() {
    scrolling_.SetOn(!scrolling_.On());
    activePane_().Logic().Port().ReportMessage(
        std::string("Synchronized pane scrolling ") + (scrolling_.On() ? "ON" : "OFF"), false);
}

void PaneCompareCommands::ScrollToTop() {
    PaneView& pane = activePane_();
    const int focused = pane.Logic().List().Focused();
    // The view style is tested again here, and a focused value below 0 (no focused item) leaves
    // the view as it is.
    if (pane.CurrentViewStyle() != ViewStyle::Details || focused < 0) return;
    pane.CurrentView()->scrollTo(pane.Model().index(focused, 0), QAbstractItemView::PositionAtTop);
}

}  // namespace quorvane
