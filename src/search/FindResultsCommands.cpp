/*
 * Registers the commands of the Find results window, builds its context menu from them, and
 * carries them out. Most of them act on the selected rows: showing a hit in the active pane,
 * viewing it, deleting it, putting paths on the clipboard and making a batch script. The printed
 * listing covers every hit. Commands reach rows through the window and its model, and reach panes,
 * settings and the user through the window's services. Sort keys and view styles double as command
 * ids, and one caption table per group drives both the registration and the menu.
 */
#include "search/FindResultsCommands.h"

#include <QAbstractItemView>
#include <QMenu>

#include "core/UserPort.h"
#include "editor/EditorWindows.h"
#include "fileops/BatchScriptWindow.h"
#include "fileops/BatchTemplateDialog.h"
#include "fileops/FileTransfers.h"
#include "fileops/ListingFile.h"
#include "fileops/SelectionListing.h"
#include "panes/Pane.h"
#include "search/FindResultsModel.h"
#include "search/FindResultsWindow.h"
#include "shell/FileClipboard.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

namespace quorvane {
namespace {

struct SortCaption {
    SortKey key;
    const char* caption;
};
// The order here is the order of the Sort by menu, and each key's value is also its command id.
constexpr SortCaption kSortCaptions[] = {
    {SortKey::Folder, "&Folder"}, {SortKey::Name, "&Name"}, {SortKey::Size, "&Size"},
    {SortKey::Date, "&Date"},     {SortKey::Type, "&Type"}, {SortKey::Unsorted, "&Unsorted"},
};

struct StyleCaption {
    ViewStyle style;
    const char* caption;
};
// The View menu uses the same scheme: the order gives the menu and the style value gives the
// command id.
constexpr StyleCaption kStyleCaptions[] = {
    {ViewStyle::LargeIcons, "Lar&ge icons"},
    {ViewStyle::SmallIcons, "S&mall icons"},
    {ViewStyle::List, "&List"},
    {ViewStyle::Details, "D&etails"},
};

}  // namespace

void FindResultsCommands::AddTo(CommandTable& commands) {
    // Commands that act on the selection are enabled only while the window has one.
    auto selected = [this] { return CommandState{window_.HasSelection(), std::nullopt}; };
    auto always = [] { return CommandState{}; };
    commands.AddPlain(command::FindBrowse, "&Browse", {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
                      "Show the item in the active pane", [this] { Browse(); }, selected);
    // View file needs exactly one selected row, matching the check in ViewFile.
    commands.AddPlain(command::FindViewFile, "&View file", {QKeySequence(Qt::Key_F3)}, "View the item",
                      [this] { ViewFile(); }, [this] { return CommandState{window_.SelectedRows().size() == 1, std::nullopt}; });
    commands.AddPlain(command::FindSelectAll, "S&elect All", {QKeySequence(Qt::CTRL | Qt::Key_A)}, "Select every item",
                      [this] { window_.SelectAll(); }, always);
    // Registered with the full context, whose shiftHeld flag chooses deleting for good over moving
    // to the trash.
    commands.Add({command::FindDelete, QStringLiteral("&Delete"),
                  {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
                  QStringLiteral("Move the selected items to the trash (<Shift> deletes them for good)"),
                  [this](const CommandContext& context) { Delete(context.shiftHeld); }, selected});
    commands.AddPlain(command::FindCopy, "&Copy", {QKeySequence(Qt::CTRL | Qt::Key_C)},
                      "Put the selected items on the clipboard", [this] { Copy(); }, selected);
    commands.AddPlain(command::FindPrintList, "&Print list", {}, "Generate a printer-ready listing of the items",
                      [this] { PrintList(); }, always);
    commands.AddPlain(command::FindBatchFile, "B&atch file...", {QKeySequence(Qt::CTRL | Qt::Key_B)},
                      "Create a batch file using the selected items and a command template", [this] { BatchFile(); },
                      selected);
    AddSortCommands(commands);
    AddViewCommands(commands);
}

void FindResultsCommands::AddSortCommands(CommandTable& commands) {
    for (const SortCaption& sort : kSortCaptions) {
        const SortKey key = sort.key;
        // Checked while this is the window's current sort key.
        commands.AddPlain(static_cast<int>(key), sort.caption, {}, "Sort the items", [this, key] { window_.SortBy(key); },
                          [this, key] { return CommandState{true, window_.CurrentSortRequest().key == key}; });
    }
    commands.AddPlain(command::SortAscending, "&Ascending", {}, "Sort in ascending order", [this] { window_.ToggleAscending(); },
                      [this] {
                          const SortRequest request = window_.CurrentSortRequest();
                          // Ascending is disabled for Unsorted and checked while the order
                          // ascends.
                          return CommandState{request.key != SortKey::Unsorted, request.ascending};
                      });
}

void FindResultsCommands::AddViewCommands(CommandTable& commands) {
    for (const StyleCaption& style : kStyleCaptions) {
        const ViewStyle shown = style.style;
        commands.AddPlain(static_cast<int>(shown), style.caption, {}, "Change how the items are shown",
                          [this, shown] { window_.SetViewStyle(shown); },
                          [this, shown] { return CommandState{true, window_.CurrentViewStyle() == shown}; });
    }
}

void FindResultsCommands::AddToMenu(QMenu* menu, CommandRouter& router) {
    router.AddToMenu(menu, {command::FindBrowse, command::FindViewFile, 0, command::FindSelectAll, command::FindDelete,
                            command::FindCopy, 0, command::FindPrintList, command::FindBatchFile, 0});
    QMenu* sort = menu->addMenu(QStringLiteral("Sort &by"));
    for (const SortCaption& key : kSortCaptions) router.AddToMenu(sort, {static_cast<int>(key.key)});
    router.AddToMenu(sort, {0, command::SortAscending});
    QMenu* view = menu->addMenu(QStringLiteral("&View"));
    for (const StyleCaption& style : kStyleCaptions) router.AddToMenu(view, {static_cast<int>(style.style)});
}

std::vector<std::string> FindResultsCommands::SelectedPaths() const {
    std::vector<std::string> paths;
    // Paths come in the order in which SelectedRows returns the rows.
    for (int row : window_.SelectedRows()) paths.push_back(window_.Model().Items().At(row).Path());
    return paths;
}

// The active pane goes to the folder of the first selected hit and selects
// there every selected hit of that folder. The folder is read as the exact
// path it is: as typed text, a name holding "*" or "?" would become a filter.
void FindResultsCommands::Browse() {
    const std::vector<int> rows = window_.SelectedRows();
    if (rows.empty()) return;
    const FoundItems& items = window_.Model().Items();
    const std::string folder = items.At(rows.front()).folderPath;
    std::vector<std::string> names;
    for (int row : rows)
        if (items.At(row).folderPath == folder) names.push_back(items.At(row).name);
    Pane& pane = window_.Services().activePane();
    // When the folder cannot be read, nothing is selected.
    if (pane.ReadFolder(folder) == ReadResult::Failed) return;
    const std::vector<int> preselected = pane.List().SelectedRows();
    // Clears only the first row the pane had selected before the hits are focused.
    if (!preselected.empty()) pane.List().SetSelected(preselected.front(), false);
    // Last to first, so that the first hit ends up focused.
    for (auto name = names.rbegin(); name != names.rend(); ++name) pane.FocusItemByName(*name, true);
}

void FindResultsCommands::ViewFile() {
    const std::vector<int> rows = window_.SelectedRows();
    if (rows.size() != 1) return;
    const FoundItem& item = window_.Model().Items().At(rows.front());
    // A folder whose size is 0 is not viewed; the user hears a beep instead.
    if (item.IsFolder() && item.size == 0) {
        window_.Services().port.Beep();
        return;
    }
    OpenInEditor(item.Path(), true, false);
}

// The rows go first; then the items, to the trash or for good.
void FindResultsCommands::Delete(bool permanent) {
    const std::vector<int> rows = window_.SelectedRows();
    if (rows.empty()) return;
    UserPort& port = window_.Services().port;
    // Only deleting for good asks first, naming the count and the first item; any answer but Yes
    // cancels.
    if (permanent &&
        port.Ask(DeleteForGoodQuestion(rows.size(), window_.Model().Items().At(rows.front()).DisplayName())) != Answer::Yes)
        return;
    FileOperationRequest request;
    request.kind = permanent ? FileOperationKind::Delete : FileOperationKind::Trash;
    // Paths are taken before Remove, which drops the rows they index.
    request.sources = SelectedPaths();
    window_.Model().Remove(rows);
    window_.Runner().Run(request);
    // Called once the rows are gone from the model.
    window_.RowsRemoved();
}

void FindResultsCommands::Copy() {
    std::vector<std::string> paths = SelectedPaths();
    // An empty selection leaves the clipboard untouched.
    if (!paths.empty()) FileClipboard::Put(paths, false);
}

void FindResultsCommands::PrintList() {
    // The listing covers every hit in model order, not just the selection, and uses the model's
    // size and date texts.
    const FindResultsModel& model = window_.Model();
    const GeneralSettings& general = window_.Services().general;
    ListingRequest request;
    request.dateKind = model.CurrentDateKind();
    request.plainBytes = general.bPlainBytesFormat;
    // The byte format and the listing layout come from the general settings.
    request.format = ListingFormat::FromSetting(general.szDirPrintFormat);
    std::vector<ListingEntry> entries;
    entries.reserve(static_cast<std::size_t>(model.Items().Count()));
    for (int row = 0; row < model.Items().Count(); ++row) {
        const FoundItem& item = model.Items().At(row);
        entries.push_back({item.DisplayName(), model.SizeText(item), model.DateText(item), item.size, item.folderPath});
    }
    std::optional<std::string> listing = WriteListingFile(FoundItemsListingText(request, entries));
    // When the listing file cannot be written, the user is warned and no editor opens.
    if (!listing) {
        window_.Services().port.Ask(Question{"", kListingFailedMessage, QuestionIcon::Warning, {Answer::Ok}, Answer::Ok});
        return;
    }
    OpenInEditor(*listing, false, false);
}

void FindResultsCommands::BatchFile() {
    std::vector<std::string> paths = SelectedPaths();
    if (paths.empty()) return;
    const FindResultsServices& services = window_.Services();
    Pane& active = services.activePane();
    const std::string first = services.paneAt(0).DirectoryPath();
    const std::string second = services.paneAt(1).DirectoryPath();
    // The third folder is the pane that is not active: pane 1 when pane 0 is active, else pane 0.
    const BatchFolders folders{first, second, active.Index() == 0 ? second : first};
    // The template history is obtained from the store, the general settings and the save chain.
    std::shared_ptr<HistoryList> history = BatchTemplateHistory(services.store, services.general, services.saveChain);
    BatchScriptWindow::Generate(&window_, services.port, *history, services.general.nHistoryItems, paths, folders,
                                active.DirectoryPath());
}

}  // namespace quorvane
