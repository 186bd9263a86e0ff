/*
 * Moves one pane between folders and items, and drives the other pane when mirror browsing is on.
 * Typed text is parsed against the pane's shell namespace, the shared drives and the user's home.
 * BrowseToText then rejects it, applies only a filter, or hands it to ReadParsed, which reads a
 * folder or shows a file in its parent through BrowseAndFocus. Around each read the pane calls
 * FolderLeaving, FolderArrived and FolderRead in that order: the first records history and keeps
 * the left path in leftPath_, and the last takes that path to move the other pane when this pane
 * is the mirror source. Both navigators share one NavigationShared and register their panes in its
 * two-slot panes table.
 */
#include "panes/PaneNavigator.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "panes/FilterMemory.h"
#include "panes/Pane.h"
#include "panes/TemporaryCopy.h"
#include "shell/ArchiveFolderProvider.h"
#include "shell/FileSystemFolderProvider.h"
#include "shell/UserDirectories.h"

namespace quorvane {
namespace {

// ParentLocation climbs from "/" to the computer location and from any location that does not
// start with a slash to the desktop, where climbing stops.
constexpr const char* kDesktop = "desktop:";
constexpr const char* kComputer = "computer:";

// True only when stat succeeds and names a directory; stat follows symbolic links, so a link to a
// folder counts, and a missing path gives false.
bool IsFolderPath(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Text after the last slash, or the whole path when it has none: "/a/b.txt" gives "b.txt", and a
// path ending in a slash gives an empty name.
std::string BaseName(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Index 0 takes slot 0 and every other index slot 1, so OtherPane reads the slot filled by the
// other navigator.
PaneNavigator::PaneNavigator(Pane& pane, NavigationShared& shared) : pane_(pane), shared_(shared) {
    shared_.panes[pane_.Index() == 0 ? 0 : 1] = &pane_;
}

// Clears the slot only if it still holds this pane, and clears the mirror source if it is this
// pane, so the shared state keeps no pointer to it.
PaneNavigator::~PaneNavigator() {
    Pane*& registered = shared_.panes[pane_.Index() == 0 ? 0 : 1];
    if (registered == &pane_) registered = nullptr;
    if (shared_.mirror.SourcePane() == &pane_) shared_.mirror.SetSourcePane(nullptr);
}

// Null while the other pane is not registered.
Pane* PaneNavigator::OtherPane() const { return shared_.panes[pane_.Index() == 0 ? 1 : 0]; }

// Empty unless a file-system folder is shown; ParseLocation resolves relative text against it.
std::string PaneNavigator::CurrentFileSystemFolder() const {
    return pane_.ShowsFileSystemFolder() ? pane_.Folder()->Path() : std::string();
}

// Read hooks -------------------------------------------------------------------

void PaneNavigator::FolderLeaving(const std::string& path, const std::string& focusedName) {
    // The folder and its focused item go to history, and the path is kept for FolderRead to see
    // where the read came from.
    history_.Leave(path, focusedName);
    leftPath_ = path;
}

// History's answer is the remembered name, if any, for the pane to focus.
std::optional<std::string> PaneNavigator::FolderArrived(const std::string& path) { return history_.Arrive(path); }

void PaneNavigator::FolderRead() {
    // Taken and cleared on every successful read, so a later read that left no file-system folder
    // cannot mirror from a stale path.
    std::optional<std::string> from = std::move(leftPath_);
    leftPath_.reset();
    if (from && shared_.mirror.IsOn() && shared_.mirror.SourcePane() == &pane_ && pane_.ShowsFileSystemFolder())
        MirrorMove(*from);
}

void PaneNavigator::MirrorMove(const std::string& from) {
    const std::string& to = pane_.Folder()->Path();
    // Rereading the same folder moves nothing.
    if (from == to) return;
    Pane* other = OtherPane();
    std::optional<std::string> target;
    // With no other pane, or one that is not showing a file-system folder, target stays empty and
    // the next line switches mirroring off.
    if (other && other->ShowsFileSystemFolder()) target = MirrorBrowsing::Follow(from, to, other->Folder()->Path());
    // A tree the other pane cannot follow ends mirroring without a word.
    if (!target || !IsFolderPath(*target) || other->ReadFolder(*target) == ReadResult::Failed) shared_.mirror.SetOn(false);
}

// Typed locations --------------------------------------------------------------

ParsedLocation PaneNavigator::ParseLocation(const std::string& text) const {
    LocationParser parser(pane_.ShellNamespace(), shared_.drives, UserDirectories::Home());
    return parser.Parse(text, CurrentFileSystemFolder());
}

// Drops the text from history as stale and reports it as unparsable; always false so callers can
// return it directly.
bool PaneNavigator::Reject(const std::string& text) {
    history_.DropStale(text);
    pane_.Port().ReportMessage(std::string(kUnparsableInputMessage), true);
    return false;
}

// Same as Reject but without a message of its own, for texts that parsed but could not be read.
bool PaneNavigator::Failed(const std::string& text) {
    history_.DropStale(text);
    return false;
}

bool PaneNavigator::ReadParsed(const ParsedLocation& parsed) {
    // A file location reads its parent and focuses the file; anything else is read as a folder.
    if (parsed.Has(locflags::IsFile)) return BrowseAndFocus(*parsed.location);
    return pane_.ReadFolder(*parsed.location) != ReadResult::Failed;
}

bool PaneNavigator::BrowseToText(const std::string& rawText) {
    std::string text = LocationParser::Trimmed(rawText);
    // Blank text is rejected before parsing.
    if (text.empty()) return Reject(text);
    ParsedLocation parsed = ParseLocation(text);
    // A relative location needs a file-system folder to resolve from; text without a location
    // passes unless the parser flagged it invalid, so filter-only text gets through.
    bool acceptable = parsed.location ? !parsed.Has(locflags::Relative) || pane_.ShowsFileSystemFolder()
                                      : !parsed.Has(locflags::Invalid);
    if (!acceptable) return Reject(text);
    if (parsed.Has(locflags::HasFilter)) {
        // A filter without a location needs a folder already shown to apply to.
        if (!parsed.location && !pane_.Folder()) return Reject(text);
        // SetFilter can refuse the filter, which rejects the whole input.
        if (!pane_.SetFilter(parsed.filter)) return Reject(text);
        if (!parsed.location) {
            pane_.ApplyFilter(parsed.filter);
            return true;
        }
        if (ReadParsed(parsed)) return true;
        // The filter was taken: the list shown follows it even though the folder could not be read.
        pane_.ApplyFilter(parsed.filter);
        return Failed(text);
    }
    // Nothing to read and no filter: the current items are shown again and the pane's activation
    // state refreshed.
    if (!parsed.location) {
        pane_.ShowItems();
        pane_.ActivationUpdate();
        return true;
    }
    // Failed runs only when the read fails, and still yields false.
    return ReadParsed(parsed) || Failed(text);
}

// Unlike BrowseToText this has no acceptability check and no rejection message, and a filter is
// only set before the read, never applied on its own.
bool PaneNavigator::OpenStartLocation(const std::string& rawText, const std::string& baseFolder) {
    std::string text = LocationParser::Trimmed(rawText);
    LocationParser parser(pane_.ShellNamespace(), shared_.drives, UserDirectories::Home());
    ParsedLocation parsed = parser.Parse(text, baseFolder);
    if (!parsed.location) return pane_.ReadFolder(text) != ReadResult::Failed;
    if (parsed.Has(locflags::HasFilter) && !pane_.SetFilter(parsed.filter)) return false;
    return ReadParsed(parsed);
}

bool PaneNavigator::BrowseAndFocus(const std::string& itemLocation) {
    // An empty parent leaves nothing to read, so false is returned and nothing changes.
    std::string folder = ParentPath(itemLocation);
    if (folder.empty() || pane_.ReadFolder(folder) == ReadResult::Failed) return false;
    // Shown and selected also in sticky mode: the program chose it, not a cursor key.
    PaneSelection::Suspension letThrough(pane_.Selection());
    // Cleared first so the item focused next is not added to an older selection.
    pane_.List().ClearSelection();
    pane_.FocusItemByName(BaseName(itemLocation), true);
    return true;
}

// Parent, root, desktop, history ----------------------------------------------

std::optional<std::string> PaneNavigator::ParentLocation() const {
    // The desktop has no parent, "/" goes to the computer location, and absolute paths go to their
    // parent path. Any other location, the computer one included, goes up to the desktop.
    PaneFolder* folder = pane_.Folder();
    if (!folder || folder->Location() == kDesktop) return std::nullopt;
    const std::string& location = folder->Location();
    if (location == "/") return std::string(kComputer);
    if (!location.empty() && location[0] == '/') return ParentPath(location);
    return std::string(kDesktop);
}

void PaneNavigator::GoToParent() {
    // Out of an archive folder the folder left is focused: the archive file at its top.
    if (pane_.ShowsArchive()) {
        BrowseAndFocus(std::string(pane_.Folder()->Location()));  // a copy: reading the parent frees the folder
        return;
    }
    if (std::optional<std::string> parent = ParentLocation()) pane_.ReadFolder(*parent);
}

bool PaneNavigator::CanGoToRoot() const { return pane_.ShowsFileSystemFolder() && pane_.Folder()->ParentIsFileSystem(); }

void PaneNavigator::GoToRoot() {
    if (!CanGoToRoot()) return;
    // Root is the mount point of the drive holding the folder, or "/" when no drive is found, and
    // it goes through the same parsing as typed text.
    std::optional<Mount> drive = Mounts::DriveOf(pane_.Folder()->Path());
    BrowseToText(drive ? drive->mountPoint : std::string("/"));
}

// Also true with no folder shown, so an empty pane can reach the desktop.
bool PaneNavigator::CanGoToDesktop() const { return !pane_.Folder() || pane_.Folder()->Location() != kDesktop; }

void PaneNavigator::GoToDesktop() {
    if (CanGoToDesktop()) pane_.ReadFolder(kDesktop);
}

void PaneNavigator::GoToPrevious() {
    // Through BrowseToFolder, so an archive file in history reopens at the archive's top.
    if (std::optional<std::string> path = history_.PreviousPath()) BrowseToFolder(*path);
}

void PaneNavigator::GoToNext() {
    if (std::optional<std::string> path = history_.NextPath()) BrowseToFolder(*path);
}

// History and bookmarks hold folders only: an archive file among them is the archive's top.
bool PaneNavigator::BrowseToFolder(const std::string& location) {
    // Other locations are parsed like typed text; a failed read on either path drops the text from
    // history through Failed or Reject.
    if (!ArchiveFolderProvider::IsArchiveFile(location)) return BrowseToText(location);
    return pane_.ReadFolder(location) != ReadResult::Failed || Failed(location);
}

// ControlPanel has no location here, so opening it reports the special-folder message; the last
// return covers values outside the enum.
std::optional<std::string> PaneNavigator::SpecialFolderLocation(SpecialFolder folder) {
    switch (folder) {
        case SpecialFolder::Network: return std::string("network:");
        case SpecialFolder::Documents: return UserDirectories::Documents();
        case SpecialFolder::ControlPanel: return std::nullopt;
        case SpecialFolder::Printers: return std::string("printers:");
        case SpecialFolder::RecycleBin: return std::string("trash:");
        case SpecialFolder::StartMenu: return UserDirectories::DataHome() + "/applications";
        case SpecialFolder::StartupMenu: return UserDirectories::ConfigHome() + "/autostart";
    }
    return std::nullopt;
}

void PaneNavigator::OpenSpecialFolder(SpecialFolder folder) {
    std::optional<std::string> location = SpecialFolderLocation(folder);
    // Each test short-circuits: no location, one the namespace cannot bind, or a failed read all
    // give the same message.
    if (!location || !pane_.ShellNamespace().Bind(*location) || pane_.ReadFolder(*location) == ReadResult::Failed)
        pane_.Port().ReportMessage(kNoSpecialFolderMessage, true);
}

void PaneNavigator::BrowseToDrive(char letter) {
    // For 'd' this is "d:/" when the drive bar goes to roots, else "d:".
    BrowseToText(std::string(1, letter) + (shared_.driveBarToRoot ? ":/" : ":"));
}

void PaneNavigator::ShowFolderIn(Pane& other) {
    if (!pane_.Folder()) return;
    // The read's result is ignored: other becomes the mirror source even when the read fails.
    other.ReadFolder(pane_.Folder()->Location());
    shared_.mirror.SetSourcePane(&other);
}

// Bookmarks --------------------------------------------------------------------

void PaneNavigator::SetBookmark(int index) {
    // Indexes out of range and folders other than file-system or archive ones are ignored without
    // a message.
    if (index < 0 || index >= Bookmarks::kCount || !(pane_.ShowsFileSystemFolder() || pane_.ShowsArchive())) return;
    shared_.bookmarks.Set(index, pane_.Folder()->Path());
    pane_.Port().ReportMessage(kBookmarkSetMessage, false);
}

void PaneNavigator::GoToBookmark(int index) {
    // Unset slots do nothing; a failed read drops the text from history but leaves the bookmark.
    if (index < 0 || index >= Bookmarks::kCount || !shared_.bookmarks.IsSet(index)) return;
    BrowseToFolder(shared_.bookmarks.At(index));
}

// Items ------------------------------------------------------------------------

std::string PaneNavigator::ItemLocation(int row) const {
    // A virtual item's own location wins; otherwise the name is joined to the folder path. With
    // neither a location nor a folder the result is empty, which OpenItem treats as nothing to
    // launch.
    const PaneItem* item = pane_.List().At(row);
    if (!item->location.empty() || !pane_.Folder()) return item->location;
    return JoinPath(pane_.Folder()->Path(), item->name);
}

void PaneNavigator::OpenItem(bool fromReturn, Pane& target) {
    const PaneList& list = pane_.List();
    std::vector<int> selected = list.SelectedRows();
    // The first selected row wins. With none, only Return falls back to the focused row: selected
    // rows {4, 7} open row 4 whatever the focus.
    int row = !selected.empty() ? selected.front() : fromReturn ? list.Focused() : -1;
    if (row < 0) {
        pane_.Port().ReportMessage(kNoItemMessage, true);
        return;
    }
    std::string location = ItemLocation(row);
    PaneItem& item = *list.At(row);
    // Folders are read by target, possibly the other pane, before any launch test.
    if (item.IsFolder()) {
        target.ReadFolder(location);
        return;
    }
    if (location.empty()) return;
    // An archive file stays a file in its folder, but opening it enters it.
    if (location[0] == '/' && !pane_.ShowsArchive() && ArchiveFolderProvider::IsArchiveFile(location)) {
        target.ReadFolder(location);
        return;
    }
    if (location[0] != '/' || pane_.ShowsArchive()) {
        // A virtual item (of the trash or an archive) opens as its temporary copy, when one can be made.
        std::optional<std::string> copy = TemporaryCopy::OfVirtualItem(item, pane_.General());
        if (!copy) {
            pane_.Port().ReportMessage(kCannotOpenItemMessage, true);
            return;
        }
        location = *copy;
    }
    // The launched message follows once launch returns; there is no result to check.
    shared_.launch(location);
    pane_.Port().ReportMessage(kLaunchedMessage, false);
}

bool PaneNavigator::CanFindTarget() const {
    int focused = pane_.List().Focused();
    // Only a focused link can be resolved.
    return focused >= 0 && pane_.List().At(focused)->IsLink();
}

void PaneNavigator::FindTarget() {
    if (!CanFindTarget()) return;
    std::string link = ItemLocation(pane_.List().Focused());
    char resolved[PATH_MAX];
    // realpath resolves the whole chain of links to an absolute path; a broken link or an empty
    // location leaves found false.
    bool found = !link.empty() && ::realpath(link.c_str(), resolved) != nullptr;
    bool shown = false;
    if (found) {
        std::string target = resolved;
        // A folder target is read; a file target is shown in its folder and focused.
        shown = IsFolderPath(target) ? pane_.ReadFolder(target) != ReadResult::Failed : BrowseAndFocus(target);
    }
    if (!shown) pane_.Port().ReportMessage(kLinkErrorMessage, true);
}

void PaneNavigator::MoveFocusAmongSelected(int direction) {
    PaneList& list = pane_.List();
    // With selected rows {2, 5, 9}, focus on 9 and direction +1, at is 2 and next is 3, past the
    // end, so focus warps to row 2 with a message. From an unselected focus at starts at 0, so +1
    // lands on the second selected row.
    std::vector<int> selected = list.SelectedRows();
    if (selected.empty()) return;
    int focused = list.Focused();
    std::size_t at = 0;
    while (at < selected.size() && selected[at] != focused) ++at;
    if (at == selected.size()) at = 0;  // the focused entry is not selected: start from the first selected one
    long next = static_cast<long>(at) + direction;
    bool warped = next < 0 || next >= static_cast<long>(selected.size());
    if (warped) next = direction < 0 ? static_cast<long>(selected.size()) - 1 : 0;
    list.SetFocused(selected[static_cast<std::size_t>(next)]);
    if (warped) pane_.Port().ReportMessage(kWarpedMessage, true);
}

// Matches the source test in FolderRead: only a file-system folder can lead the mirror.
bool PaneNavigator::CanToggleMirror() const { return pane_.ShowsFileSystemFolder(); }

}  // namespace quorvane
