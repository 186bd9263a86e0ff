/*
 * Fills the pane's command table with the View menu's commands and builds that menu. AddTo
 * registers Refresh, then the style, sort and filter groups. Each entry carries an id, a caption,
 * a key list, a status prompt and a handler taking the CommandContext; some also carry a state
 * callback giving enabled and checked. Handlers capture the PaneView or its Pane by reference, so
 * both must outlive the table. BuildMenu only places ids through the router, so every id it lists
 * must be one added here.
 */
#include "panes/PaneViewCommands.h"

#include <QMenu>
#include <QMenuBar>

#include "panes/DisplayTexts.h"
#include "panes/PaneView.h"
#include "panes/SortKey.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"
#include "ui/HistoryPickerDialog.h"

namespace quorvane {
namespace {

// One row per view style: the command id, the menu caption with its & mnemonic, and the status
// prompt.
struct ViewStyleCommand {
    int id;
    const char* caption;
    const char* prompt;
};

// Each id doubles as a ViewStyle value. AddStyleCommands casts the id straight to ViewStyle and
// compares it with int(CurrentViewStyle()), so these command ids and the enum values must agree.
const ViewStyleCommand kViewStyleCommands[] = {
    {command::LargeIcons, "Lar&ge icons", "Display items by using large icons"},
    {command::SmallIcons, "&Small icons", "Display items by using small icons"},
    {command::List, "&List", "Display items in a list"},
    {command::Details, "&Details", "Display detailed information about each item"},
};

// Builds the QString from pointer and length, so the view's text need not end in a null.
QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

void PaneViewCommands::AddTo(CommandTable& commands) {
    // Refresh has a plain key and an Alt variant. TargetPane sends the command to the other pane
    // when the context has Alt held, and it also records the chosen pane as the mirror's source.
    commands.Add({command::Refresh,
                  QStringLiteral("&Refresh"),
                  {QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R)},
                  QStringLiteral("Re-read the folder of the pane (Alt: the other pane)"),
                  [this](const CommandContext& context) { view_.TargetPane(context).Logic().RefreshCommand(); }});
    AddStyleCommands(commands);
    AddSortCommands(commands);
    AddFilterCommands(commands);
}

void PaneViewCommands::AddStyleCommands(CommandTable& commands) {
    for (const ViewStyleCommand& style : kViewStyleCommands) {
        // The id is copied out so both lambdas capture an int by value.
        int id = style.id;
        commands.Add({id,
                      QString::fromUtf8(style.caption),
                      {},
                      QString::fromUtf8(style.prompt),
                      [this, id](const CommandContext&) { view_.SetViewStyle(static_cast<ViewStyle>(id)); },
                      [this, id] {
                          // Always enabled, and checked only for the style now shown, so at most
                          // one of the four entries is checked.
                          return CommandState{true, int(view_.CurrentViewStyle()) == id};
                      }});
    }
}

void PaneViewCommands::AddSortCommands(CommandTable& commands) {
    // Every lambda below holds this reference, so the Pane must live as long as the command table.
    Pane& pane = view_.Logic();
    for (const SortCommand& sort : kSortCommands) {
        SortKey key = sort.key;
        // The sort key's own value serves as the command id, so SortKey values must match the
        // command::Sort ids that BuildMenu lists.
        commands.Add({static_cast<int>(key),
                      FromView(sort.caption),
                      {QKeySequence(FromView(sort.accelerator))},
                      QStringLiteral("Sort the items of the pane"),
                      [&pane, key](const CommandContext&) { pane.SetSortKey(key); },
                      [&pane, key] {
                          return CommandState{true, pane.CurrentSortKey() == key};
                      }});
    }
    commands.Add({command::SortAscending,
                  QStringLiteral("&Ascending"),
                  {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A)},
                  QStringLiteral("Sort in ascending or descending order"),
                  [&pane](const CommandContext&) { pane.ToggleAscending(); },
                  [&pane] {
                      // Disabled while unsorted, since a direction needs a sort key; checked when
                      // the order is ascending.
                      return CommandState{pane.CurrentSortKey() != SortKey::Unsorted, pane.SortAscending()};
                  }});
    commands.Add({command::SortAgain,
                  QStringLiteral("Sort a&gain"),
                  {QKeySequence(Qt::CTRL | Qt::Key_S)},
                  QStringLiteral("Sort the items again, new ones included"),
                  [&pane](const CommandContext&) { pane.Sort(); }});
}

void PaneViewCommands::AddFilterCommands(CommandTable& commands) {
    Pane& pane = view_.Logic();
    commands.Add({command::Filters,
                  QStringLiteral("Fil&ters..."),
                  {},
                  QStringLiteral("Type a filter for the pane"),
                  [this, &pane](const CommandContext&) {
                      // The prompt is focused through the frame's handler first, then the hint is
                      // reported through the pane's port.
                      view_.PromptForFilter();
                      pane.Port().ReportMessage(std::string(kFilterHintMessage), false);
                  }});
    commands.Add({command::UseFilter,
                  QStringLiteral("Use filter"),
                  {QKeySequence(Qt::CTRL | Qt::Key_J), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_J)},
                  QStringLiteral("Switch the visual filter on or off (Alt: the other pane)"),
                  [this](const CommandContext& context) {
                      // The toggle acts on the target pane, while the state callback below reads
                      // this pane's filter. The target's caption is refreshed because it reflects
                      // the filter.
                      PaneView& target = view_.TargetPane(context);
                      target.Logic().QuickToggleFilter();
                      target.UpdateCaption();
                  },
                  [&pane] {
                      // Checked whenever a filter other than the match-everything one is in force.
                      return CommandState{true, !pane.Filter().IsEverything()};
                  }});
    commands.Add({command::FilterHistory,
                  QStringLiteral("&History..."),
                  {QKeySequence(Qt::CTRL | Qt::Key_H)},
                  QStringLiteral("Pick a filter used before"),
                  [this](const CommandContext&) { PickFilterFromHistory(view_); }});
}

void PaneViewCommands::PickFilterFromHistory(PaneView& target) {
    Pane& pane = target.Logic();
    std::optional<std::string> picked = HistoryPickerDialog::PickFromHistory(
        "Visual filter history", pane.Filters().History(), pane.General().nHistoryItems, pane.Port(), view_.window());
    // No pick means the filter and caption stay as they were.
    if (!picked) return;
    pane.ApplyFilter(*picked);
    target.UpdateCaption();
}

// Static: builds the View menu from ids that are already registered, and returns it so the frame
// can add its own entries below.
QMenu* PaneViewCommands::BuildMenu(QMenuBar* menuBar, CommandRouter& router) {
    QMenu* view = menuBar->addMenu(QStringLiteral("&View"));
    QMenu* style = view->addMenu(QStringLiteral("&Pane style"));
    router.AddToMenu(style, {command::LargeIcons, command::SmallIcons, command::List, command::Details});
    QMenu* sort = view->addMenu(QStringLiteral("Sort &by"));
    router.AddToMenu(sort, {command::SortName, command::SortSize, command::SortDate, command::SortType,
                            command::SortUnsorted, 0, command::SortAscending, command::SortAgain});
    // The zeros fall between groups of entries in these id lists, as they do in the sort list
    // above.
    router.AddToMenu(view, {0, command::Filters, command::UseFilter, command::FilterHistory, 0, command::Refresh});
    return view;
}

}  // namespace quorvane
