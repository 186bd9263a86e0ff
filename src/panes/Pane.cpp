/*
 * A pane owns one PaneFolder, which holds the items, and a PaneList whose rows point into those
 * items. ReadFolder opens the new folder first, lets the navigator record the old folder's focus,
 * installs the new folder, shows its items through the filter and, for file-system folders, starts
 * a watcher. Watcher notices return through the host as OnFolderChanged calls, which are checked
 * against folderGeneration_ and the change holds. RefreshFolder then applies added, changed and
 * removed items to the list. shownTotal_ is the summed size of the shown items, kept up to date by
 * every add and remove.
 */
#include "panes/Pane.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <unordered_map>
#include <unordered_set>

#include "panes/DisplayTexts.h"
#include "panes/ItemComparer.h"
#include "shell/ArchiveFolderProvider.h"
#include "shell/CopyNames.h"
#include "shell/Mounts.h"
#include "shell/TrashFolderProvider.h"
#include "shell/UserDirectories.h"

namespace quorvane {
namespace {

constexpr const char* kDesktopLocation = "desktop:";

// Where each entry stands, for changes that touch many entries at once.
std::unordered_map<const PaneItem*, int> RowIndex(const PaneList& list) {
    std::unordered_map<const PaneItem*, int> rows;
    rows.reserve(list.Count());
    for (int row = 0; row < list.Count(); ++row) rows.emplace(list.At(row), row);
    return rows;
}

// Many removals at once are applied as one rebuild rather than row by row.
constexpr std::size_t kRowByRowRemovalLimit = 64;

std::string CurrentDirectory() {
    // If getcwd fails the result is "". c_str() stops the copy at the first NUL, which drops the
    // unused end of the buffer.
    std::string buffer(PATH_MAX, '\0');
    if (!::getcwd(buffer.data(), buffer.size())) return "";
    return buffer.c_str();
}

}  // namespace

Pane::Pane(int index, PaneServices services) : index_(index), services_(services) {
    FilterMemory& filters = services_.shared.filters;
    // The history capacity is set before pane 0 loads the history into it.
    filters.SetHistoryCapacity(services_.general.nHistoryItems);
    navigator_ = std::make_unique<PaneNavigator>(*this, services_.shared.navigation);
    // Pane 0 alone loads the shared state (filter history, bookmarks, free-space interval) and
    // saves it again in SaveSettings. The other pane starts the message personality.
    if (index_ == 0) {
        filters.LoadHistory(services_.store);
        services_.shared.navigation.bookmarks.Load(services_.store);
        services_.shared.freeSpaceUpdateInterval = LoadFreeSpaceUpdateInterval(services_.store);
    } else {
        StartMessagePersonality(services_.store, services_.port, services_.shared.personality);
    }
    settings_.Load(services_.store, SectionName());
    // A stored filter text that does not parse falls back to "*".
    if (!filters.SetFilter(filter_, settings_.szDisplayFilter)) filters.SetFilter(filter_, "*");
}

Pane::~Pane() {
    // Settings are saved while folder_ still exists, because SaveSettings reads its path.
    SaveSettings();
    list_.SetObserver(nullptr);
    folder_.reset();
}

void Pane::SaveSettings() {
    if (!services_.general.bSaveSettings) return;
    settings_.szDisplayFilter = filter_.Text();
    // Only a file-system folder's path is saved; any other folder passes nullptr.
    const std::string* path = ShowsFileSystemFolder() ? &folder_->Path() : nullptr;
    settings_.Save(services_.store, SectionName(), path);
    if (index_ == 0) {
        services_.shared.filters.SaveHistory(services_.store);
        services_.shared.navigation.bookmarks.Save(services_.store);
    }
}

void Pane::OpenInitialFolder(const std::optional<std::string>& commandLineFolder, const std::string& startDirectory) {
    // The order of choice is a non-empty command-line folder, then the saved initial folder, then
    // base (the start directory, else the process's current directory). Example: command line
    // "docs" with no start directory opens "docs" against the current directory. If nothing opens,
    // the desktop is shown.
    std::string base = startDirectory.empty() ? CurrentDirectory() : startDirectory;
    std::string text = base;
    if (commandLineFolder && !commandLineFolder->empty()) text = *commandLineFolder;
    else if (!settings_.szInitialFolder.empty()) text = settings_.szInitialFolder;
    if (!text.empty() && navigator_->OpenStartLocation(text, base)) return;
    ReadFolder(kDesktopLocation);
}

ReadResult Pane::ReadFolder(const std::string& location) {
    WaitCursor wait(services_.port);
    services_.port.ReportMessage("Reading folder...", false);

    std::uint32_t flags = enumflags::Pane | (services_.general.bShowHiddenFiles ? enumflags::IncludeHidden : 0);
    // The new folder is opened before the old one is touched, so on failure the pane keeps showing
    // what it had.
    auto folder = std::make_unique<PaneFolder>(services_.shellNamespace, flags);
    EnumerateResult result = folder->Open(location, true);
    if (result == EnumerateResult::Failed) {
        // The message names the folder by its display name, else by the location, else as "(that
        // folder)".
        std::string name = folder->DisplayName().empty() ? location : folder->DisplayName();
        if (name.empty()) name = "(that folder)";
        services_.port.ReportMessage("Reading from '" + name + "' has failed miserably", true);
        return ReadResult::Failed;
    }

    // Before InstallFolder replaces the old folder, the navigator is told which item had the focus
    // in it. Only file-system folders and archives take part in the history.
    if (ShowsFileSystemFolder() || ShowsArchive()) {
        int focused = list_.Focused();
        navigator_->FolderLeaving(folder_->Path(), focused >= 0 ? list_.At(focused)->name : "");
    }
    {
        // The list is drawn, and its List-view column measured, once the new
        // items are in and the focused one is known.
        RedrawLock lock(list_);
        InstallFolder(std::move(folder));
        ShowItems();
        std::optional<std::string> focusName;
        // The watcher is started after InstallFolder, so it captures the new generation.
        if (ShowsFileSystemFolder()) StartWatcher();
        if (ShowsFileSystemFolder() || ShowsArchive()) focusName = navigator_->FolderArrived(folder_->Path());
        ActivationUpdate(focusName);
        listColumnWidthDue_ = true;
    }
    navigator_->FolderRead();

    // A partly readable folder is still installed. Only the message differs, and it comes from the
    // archive provider when that has one.
    if (result == EnumerateResult::SomeInaccessible) {
        std::string problem = ShowsArchive() ? ArchiveFolderProvider::ProblemOf(folder_->Location()) : std::string();
        services_.port.ReportMessage(problem.empty() ? "Some items in the folder were not accessible" : problem, true);
        return ReadResult::SomeInaccessible;
    }
    // An empty text clears the reading message.
    services_.port.ReportMessage("", false);
    return ReadResult::Read;
}

void Pane::InstallFolder(std::unique_ptr<PaneFolder> folder) {
    // The list refers to the old folder's items: empty it before they go.
    list_.Reset({});
    // Bumping the generation makes notices still queued for the old folder drop out in
    // OnFolderChanged.
    shownTotal_ = 0;
    folder_ = std::move(folder);
    ++folderGeneration_;
}

void Pane::StartWatcher() {
    std::optional<Mount> drive = Mounts::DriveOf(folder_->Path());
    if (drive && (drive->network || drive->optical)) return;  // such folders change only by refresh
    FolderWatcher::Options options;
    options.removable = drive && drive->removable;
    // The callback copies the generation and the shared pending pointer, so the flag lives as long
    // as any queued notice holds it.
    std::uint64_t generation = folderGeneration_;
    std::shared_ptr<std::atomic<bool>> pending = changePending_;
    PaneHost& host = services_.host;
    auto watcher = std::make_unique<FolderWatcher>(folder_->Path(), options, [this, &host, pending, generation] {
        // Drop further notices while one is still queued.
        if (pending->exchange(true)) return;
        host.PostToPane(*this, [this, pending, generation] {
            // The flag is cleared before refreshing, so a change made during the refresh posts a
            // new notice.
            pending->store(false);
            OnFolderChanged(generation);
        });
    });
    // A watcher that fails to start is dropped, and the folder goes unwatched.
    if (watcher->Start()) folder_->AttachWatcher(std::move(watcher));
}

void Pane::OnFolderChanged(std::uint64_t generation) {
    if (generation != folderGeneration_ || !folder_) return;  // a folder no longer shown
    // While a LongPaneOperation holds reports, the notice is only noted. The last
    // ReleaseChangeReports posts it again.
    if (changeHolds_ > 0) {
        changeHeld_ = true;
        return;
    }
    // A notice already on its way when an operation or a rename paused the reports is left to that one's own refresh.
    FolderWatcher* watcher = folder_->Watcher();
    if (watcher && !watcher->NotificationsEnabled()) return;
    const auto start = std::chrono::steady_clock::now();
    RefreshFolder(false, nullptr);
    // A huge folder that keeps changing would otherwise keep the window refreshing
    // all the time: between two refreshes it gets at least four times as long as one takes.
    if (watcher && generation == folderGeneration_) {  // still the folder it watches
        // Example: a refresh that took 500 ms lets the watcher defer up to 2000 ms, when that
        // exceeds kLongestDeferral. The generation test matters because RefreshFolder may have
        // fallen back to the desktop, which replaces folder_ and the watcher attached to it.
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        watcher->SetLongestDeferral(std::max(FolderWatcher::kLongestDeferral, 4 * took));
    }
}

void Pane::SetChangeReports(bool enabled) {
    // With no folder or no watcher there is nothing to switch.
    if (!folder_) return;
    if (FolderWatcher* watcher = folder_->Watcher()) watcher->SetNotificationsEnabled(enabled);
}

void Pane::ReleaseChangeReports() {
    // An unmatched release is ignored. Only the release that brings the count to zero does
    // anything, and only if a notice arrived meanwhile. It posts a refresh tagged with the current
    // generation rather than refreshing at once.
    if (changeHolds_ == 0 || --changeHolds_ > 0 || !changeHeld_) return;
    changeHeld_ = false;
    std::uint64_t generation = folderGeneration_;
    services_.host.PostToPane(*this, [this, generation] { OnFolderChanged(generation); });
}

bool Pane::PassesFilter(const PaneItem& item) const { return filter_.Shows(item.name, item.IsFolder()); }

void Pane::ShowItems() {
    RedrawLock lock(list_);
    shownTotal_ = 0;
    std::vector<PaneItem*> shown;
    if (folder_) {
        shown.reserve(folder_->Items().size());
        // Folders show whatever the filter says. Each item's viewState and shownTotal_ are rebuilt
        // from scratch here.
        bool everything = filter_.IsEverything();
        for (auto& item : folder_->Items()) {
            if (everything || item->IsFolder() || PassesFilter(*item)) {
                item->viewState = ItemViewState::Shown;
                shownTotal_ += item->size;
                shown.push_back(item.get());
            } else {
                item->viewState = ItemViewState::Hidden;
            }
        }
    }
    list_.Reset(std::move(shown));
    Sort();
}

bool Pane::AddItemToList(PaneItem* item, bool force) {
    // force shows an item the filter would hide; folders are never filtered.
    if (!force && !item->IsFolder() && !PassesFilter(*item)) {
        item->viewState = ItemViewState::Hidden;
        return false;
    }
    item->viewState = ItemViewState::Shown;
    shownTotal_ += item->size;
    list_.Append(item);
    return true;
}

void Pane::RemoveItemFromList(PaneItem* item) {
    int row = list_.IndexOf(item);
    // An item that is not in the list changes nothing, not even its viewState.
    if (row < 0) return;
    shownTotal_ -= item->size;
    list_.RemoveAt(row);
    item->viewState = ItemViewState::Hidden;
}

bool Pane::FocusItemByName(const std::string& name, bool select) {
    for (int row = 0; row < list_.Count(); ++row) {
        if (list_.At(row)->name != name) continue;
        // Only the first row with that name is focused. The suspension lets a selection made by
        // the program past the sticky-selection rules.
        PaneSelection::Suspension letThrough(selection_);
        if (select) list_.SetSelected(row, true);
        list_.SetFocused(row);
        return true;
    }
    return false;
}

bool Pane::RefreshFolder(bool selectChanged, std::vector<std::string>* names) {
    if (!folder_) return false;
    // If the shown directory has vanished from disk while its parent is a file-system folder, the
    // pane falls back to the desktop and reports that no refresh happened.
    if (ShowsFileSystemFolder() && folder_->ParentIsFileSystem() && ::access(folder_->Path().c_str(), F_OK) != 0) {
        ReadFolder(kDesktopLocation);
        return false;
    }
    std::optional<RefreshChanges> changes = folder_->Refresh();
    // Refresh returning nullopt means nothing was applied, and RefreshCommand reports it as a
    // failure.
    if (!changes) return false;
    ApplyRefresh(*changes, selectChanged, names);
    freeSpaceDue_ = true;
    return true;
}

void Pane::ApplyRefresh(RefreshChanges& changes, bool selectChanged, std::vector<std::string>* names) {
    RedrawLock lock(list_);
    // Removals go first and free their items, so the row index built next covers only live rows.
    RemoveEntries(changes.removed);
    shownTotal_ += changes.shownSizeDelta;
    if (!changes.changed.empty()) {
        std::unordered_map<const PaneItem*, int> rows = RowIndex(list_);
        for (PaneItem* item : changes.changed) {
            item->viewState = ItemViewState::Shown;
            // Each changed item is expected to be in the list; its row is redrawn in place.
            int row = rows.at(item);
            list_.RowsChanged(row, row);
        }
    }
    // Added items pass through the filter like any new item.
    for (PaneItem* item : changes.added) AddItemToList(item, false);

    if (services_.general.bAutoReSort) {
        Sort();
        if (list_.Focused() >= 0) list_.SetFocused(list_.Focused());
    }

    // What a refresh selects is the program's doing, not the user's: the sticky rules let it through.
    PaneSelection::Suspension letThrough(selection_);
    // With selectChanged, added and changed items that are shown end up selected, the last one
    // focused, and their names are appended to names. Without it, names is read as input and those
    // rows are deselected.
    if (selectChanged) {
        std::vector<PaneItem*> touched = changes.added;
        touched.insert(touched.end(), changes.changed.begin(), changes.changed.end());
        std::unordered_map<const PaneItem*, int> rows = RowIndex(list_);
        for (PaneItem* item : touched) {
            auto found = rows.find(item);
            if (item->viewState != ItemViewState::Shown || found == rows.end()) continue;
            list_.SetSelected(found->second, true);
            list_.SetFocused(found->second);
            if (names) names->push_back(item->name);
        }
    }
    if (!selectChanged && names) {
        std::unordered_set<std::string> deselect(names->begin(), names->end());
        for (int row = 0; row < list_.Count(); ++row)
            if (list_.IsSelected(row) && deselect.count(list_.At(row)->name)) list_.SetSelected(row, false);
    }
}

void Pane::RemoveEntries(const std::vector<PaneItem*>& removed) {
    if (removed.empty()) return;
    // Every removed item's size comes off shownTotal_ before any row is touched.
    for (PaneItem* item : removed) shownTotal_ -= item->size;
    if (removed.size() <= kRowByRowRemovalLimit) {
        for (PaneItem* item : removed) list_.RemoveAt(list_.IndexOf(item));
    } else {
        std::unordered_set<const PaneItem*> gone(removed.begin(), removed.end());
        list_.Reorder([&](std::vector<PaneItem*>& entries) { std::erase_if(entries, [&](PaneItem* item) { return gone.count(item) > 0; }); });
    }
    // Items are freed only once no row points at them.
    folder_->FreeRemovedItems();
}

void Pane::RefreshCommand() {
    if (RefreshFolder(false, nullptr))
        services_.port.ReportMessage(std::string(PositionName()) + " pane contents have been refreshed", false);
    else
        services_.port.ReportMessage("Refresh has failed; stale-ness is triumphant again", true);
}

void Pane::ActivationUpdate(const std::optional<std::string>& focusName) {
    bool active = services_.host.IsActivePane(*this);
    if (folder_ && active) {
        // Only the active pane drives the address bar, the title and the current directory.
        const std::string* path = ShowsFileSystemFolder() ? &folder_->Path() : nullptr;
        // Inside an archive the address shows the path through it, which the address bar takes back.
        const std::string* shown = path ? path : ShowsArchive() ? &folder_->Path() : nullptr;
        std::string joined = shown && *shown != "/" ? *shown + "/" + filter_.Text() : (shown ? "/" + filter_.Text() : filter_.Text());
        services_.host.SetAddressText(joined, path);
        services_.host.SetFolderTitle(folder_->DisplayName());
        if (path) services_.host.SetCurrentDirectory(*path);
    }
    RecordDriveFolderIfDue(active);
    bool focused = false;
    // The remembered item is also selected unless sticky selection is on.
    if (focusName) focused = FocusItemByName(*focusName, !settings_.bStickySelection);
    // Otherwise the focus stays where it is, or goes to row 0 when there is none (the max of -1
    // and 0). Nothing changes while a mouse button is down.
    if (!focused && !services_.host.MouseButtonDown() && !list_.Empty())
        list_.SetFocused(std::max(list_.Focused(), 0));
    freeSpaceDue_ = true;
}

void Pane::RecordDriveFolderIfDue(bool active) {
    if (!ShowsFileSystemFolder()) return;
    if (active) {
        services_.host.RecordDriveFolder(folder_->Path());
        return;
    }
    // An inactive pane records its folder only when the other pane is on another mount point. On
    // the same mount point, the active pane's record is left as it is.
    const Pane* other = services_.host.OtherPane(*this);
    bool otherOnFileSystem = other && other->ShowsFileSystemFolder();
    if (otherOnFileSystem) {
        std::optional<Mount> mine = Mounts::DriveOf(folder_->Path());
        std::optional<Mount> theirs = Mounts::DriveOf(other->folder_->Path());
        if (mine && theirs && mine->mountPoint == theirs->mountPoint) return;
    }
    services_.host.RecordDriveFolder(folder_->Path());
}

std::string Pane::SizeText(const PaneItem& item) const {
    // Without a folder, sizes are formatted as for a file-system folder.
    FolderKind kind = folder_ ? folder_->Kind() : FolderKind::FileSystemFolder;
    return SizeColumnText(item, kind, services_.general.bPlainBytesFormat);
}

std::string Pane::DateText(const PaneItem& item) const { return DateColumnText(item.Time(CurrentDateKind())); }

std::string Pane::SelectionStatusText() const {
    SelectionSummary summary;
    for (PaneItem* item : list_.SelectedItems()) summary.selected.push_back(item);
    summary.focused = list_.Focused() >= 0 ? list_.At(list_.Focused()) : nullptr;
    summary.stickySelection = settings_.bStickySelection;
    summary.entryCount = list_.Count();
    summary.shownTotal = shownTotal_;
    // Without a folder, the summary treats the pane as a special folder.
    summary.folderKind = folder_ ? folder_->Kind() : FolderKind::SpecialFolder;
    summary.dateKind = CurrentDateKind();
    summary.plainBytes = services_.general.bPlainBytesFormat;
    return quorvane::SelectionStatusText(summary);
}

std::string Pane::FreeSpaceText() {
    auto now = std::chrono::steady_clock::now();
    // The text is recomputed when a refresh or activation marked it due, or when the update
    // interval has passed; otherwise the cached text is returned.
    bool intervalPassed = now - lastFreeSpace_ > std::chrono::milliseconds(FreeSpaceUpdateInterval());
    if (!freeSpaceDue_ && !intervalPassed) return freeSpaceText_;
    freeSpaceDue_ = false;
    lastFreeSpace_ = now;
    // Only file-system folders show free space.
    if (!ShowsFileSystemFolder()) {
        freeSpaceText_.clear();
    } else {
        freeSpaceText_ = quorvane::FreeSpaceText(FolderKind::FileSystemFolder, Mounts::FreeSpace(folder_->Path()));
    }
    return freeSpaceText_;
}

}  // namespace quorvane

namespace quorvane {

SortRequest Pane::CurrentSortRequest() const {
    SortRequest request;
    request.key = CurrentSortKey();
    request.ascending = SortAscending();
    request.dateKind = CurrentDateKind();
    // Special folders sort in namespace order.
    request.namespaceOrder = folder_ && folder_->Kind() == FolderKind::SpecialFolder;
    return request;
}

void Pane::Sort() {
    SortRequest request = CurrentSortRequest();
    // With Unsorted, or fewer than two rows, there is nothing to reorder.
    if (request.key == SortKey::Unsorted || list_.Count() < 2) return;
    list_.Reorder([&](std::vector<PaneItem*>& entries) { SortItems(entries, request); });
}

void Pane::SetSortKey(SortKey key) {
    // Changing the key or the direction re-sorts at once.
    settings_.nSortBy = static_cast<int>(key);
    Sort();
}

void Pane::ToggleAscending() {
    settings_.bSortAscending = !settings_.bSortAscending;
    Sort();
}

void Pane::HeaderClicked(int column) {
    static constexpr SortKey kColumnKeys[] = {SortKey::Name, SortKey::Size, SortKey::Date};
    // Only columns 0, 1 and 2 (name, size, date) sort.
    if (column < 0 || column > 2) return;
    settings_.nSortBy = static_cast<int>(kColumnKeys[column]);
    // nSortBy is set first because HeaderClickAscending reads the key through CurrentSortRequest.
    // A nullopt answer leaves the order untouched.
    std::optional<bool> ascending = HeaderClickAscending(list_.Entries(), CurrentSortRequest());
    if (!ascending) return;
    settings_.bSortAscending = *ascending;
    Sort();
}

// After a filter change every item is looked at again: remembered
// selections are cleared and the list is rebuilt from the folder.
void Pane::ShowEveryItemAfresh() {
    if (folder_)
        for (auto& item : folder_->Items()) {
            item->viewState = ItemViewState::Shown;
            item->wasSelected = false;
        }
    ShowItems();
    ActivationUpdate();
}

bool Pane::SetFilter(const std::string& text) { return services_.shared.filters.SetFilter(filter_, text); }

void Pane::ApplyFilter(const std::string& text) {
    // On failure only the message is shown, and the list is not rebuilt.
    if (!SetFilter(text)) {
        services_.port.ReportMessage(std::string(kUnparsableInputMessage), true);
        return;
    }
    ShowEveryItemAfresh();
}

void Pane::QuickToggleFilter() {
    // The list is rebuilt only when QuickToggle returns true.
    if (services_.shared.filters.QuickToggle(filter_, services_.port)) ShowEveryItemAfresh();
}

bool Pane::ShowsArchive() const {
    // An archive is a shell-extension folder whose location is a path starting with "/".
    return folder_ && folder_->Kind() == FolderKind::ShellExtensionFolder && !folder_->Location().empty() &&
           folder_->Location()[0] == '/';
}

bool Pane::ShowsTrash() const { return folder_ && folder_->Location() == TrashFolderProvider::kLocation; }

std::string Pane::DirectoryPath() const {
    // The desktop counts as a directory too; every other folder that is not a file-system folder
    // gives "".
    if (!folder_ || (!ShowsFileSystemFolder() && folder_->Location() != kDesktopLocation)) return std::string();
    return folder_->Path();
}

std::optional<std::string> Pane::ItemPath(const PaneItem& item) const {
    if (!folder_) return std::nullopt;
    if (ShowsFileSystemFolder()) return CopyNames::Join(folder_->Path(), item.name);
    // Trash items map to their files through the trash provider.
    if (ShowsTrash()) return TrashFolderProvider::FilePathOf(item.location);
    // The desktop's entries carry their path; its own items (Home, Computer, ...) are no entries.
    constexpr std::uint32_t kEntry = attr::FileSystem | attr::CanCopy;
    std::string directory = DirectoryPath();
    // So only desktop entries that lie directly in its directory and have both attributes get a
    // path; archive items get none.
    if (directory.empty() || (item.attributes & kEntry) != kEntry ||
        CopyNames::Join(directory, item.name) != item.location)
        return std::nullopt;
    return item.location;
}

std::vector<std::string> Pane::SelectedCopySources() const {
    // Archive items have no path, so their locations serve as the copy sources.
    if (!ShowsArchive()) return SelectedItemPaths();
    std::vector<std::string> locations;
    for (const PaneItem* item : list_.SelectedItems()) locations.push_back(item->location);
    return locations;
}

std::vector<std::string> Pane::SelectedItemPaths() const {
    std::vector<std::string> paths;
    // Items without a path are skipped, so the result can be shorter than the selection.
    for (const PaneItem* item : list_.SelectedItems())
        if (std::optional<std::string> path = ItemPath(*item)) paths.push_back(*path);
    return paths;
}

}  // namespace quorvane
