#pragma once
// The logic of one folder pane: reads and refreshes its folder, keeps the
// list of Shown items with their total, owns the pane settings, and makes
// the activation update. The pane widget shows it; tests drive it directly.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GeneralSettings.h"
#include "core/SaveChain.h"
#include "core/UserPort.h"
#include "panes/PaneFolder.h"
#include "panes/PaneHost.h"
#include "panes/PaneList.h"
#include "panes/FilterMemory.h"
#include "panes/MessagePersonality.h"
#include "panes/PaneNavigator.h"
#include "panes/PaneSettings.h"
#include "panes/SortKey.h"
#include "panes/VisualFilter.h"
#include "panes/PaneSelection.h"
#include "panes/SelectionClipboard.h"
#include "panes/SelectionPatterns.h"

namespace quorvane {

enum class ReadResult { Failed, Read, SomeInaccessible };

// What both panes share for the program's lifetime.
struct PaneShared {
    FilterMemory filters;
    MessagePersonality personality;
    SelectionClipboard selectionClipboard;
    // Shared with the exit-time save, which runs after the panes are gone.
    std::shared_ptr<SelectionPatterns> selectionPatterns = std::make_shared<SelectionPatterns>();
    NavigationShared navigation;
    int freeSpaceUpdateInterval = 20000;  // ms; loaded by the first pane
};

struct PaneServices {
    Namespace& shellNamespace;
    UserPort& port;
    SettingsStore& store;
    GeneralSettings& general;
    PaneHost& host;
    PaneShared& shared;
    SaveChain* saveChain = nullptr;  // where modules of the pane join the exit-time save
};

class Pane {
public:
    // index 0 is the first (left or top) pane, 1 the second.
    Pane(int index, PaneServices services);
    // Writes the pane settings (when saving is on) and frees the folder.
    ~Pane();
    Pane(const Pane&) = delete;
    Pane& operator=(const Pane&) = delete;

    int Index() const { return index_; }
    const char* SectionName() const { return index_ == 0 ? "Left Pane Settings" : "Right Pane Settings"; }
    const char* PositionName() const { return index_ == 0 ? "First" : "Second"; }

    // Command line folder, then szInitialFolder, then the current directory, then the desktop.
    // The start folder, read as a typed location; relative texts start from
    // startDirectory (empty: the process's current directory).
    void OpenInitialFolder(const std::optional<std::string>& commandLineFolder, const std::string& startDirectory = {});
    ReadResult ReadFolder(const std::string& location);
    bool RefreshFolder(bool selectChanged, std::vector<std::string>* names);
    // The Refresh command: refresh and say how it went.
    void RefreshCommand();
    void ShowItems();

    // While held (holds nest), the watcher's change reports wait: no refresh frees an
    // item under a long operation. One that came meanwhile refreshes the pane once the
    // last hold ends, later on the UI thread.
    void HoldChangeReports() { ++changeHolds_; }
    void ReleaseChangeReports();
    // Switches the watcher of the folder shown on or off, for a command that
    // changes that folder and refreshes the pane itself (no folder: nothing).
    void SetChangeReports(bool enabled);

    bool AddItemToList(PaneItem* item, bool force);
    void RemoveItemFromList(PaneItem* item);
    int FindItemIndex(const PaneItem* item) const { return list_.IndexOf(item); }
    bool FocusItemByName(const std::string& name, bool select);

    // Whenever the pane gains the focus or its folder changes.
    void ActivationUpdate(const std::optional<std::string>& focusName = std::nullopt);

    PaneFolder* Folder() const { return folder_.get(); }
    bool ShowsFileSystemFolder() const { return folder_ && folder_->Kind() == FolderKind::FileSystemFolder; }
    bool ShowsTrash() const;
    // A folder inside an archive (its location is a path through the archive file).
    bool ShowsArchive() const;
    // The file-system directory whose entries the pane lists, where pastes and drops land:
    // a file-system folder's path, the desktop's directory; empty for any other folder.
    std::string DirectoryPath() const;
    // The full path of an item that file operations can take: an entry of the pane's
    // directory (the desktop's too), a trashed item; none for other virtual items.
    std::optional<std::string> ItemPath(const PaneItem& item) const;
    // The full paths of the selected items that file operations can take.
    std::vector<std::string> SelectedItemPaths() const;
    // What a copy takes of the selection: SelectedItemPaths, or inside an archive the
    // locations of the selected items (which only the archive copy understands).
    std::vector<std::string> SelectedCopySources() const;
    PaneList& List() { return list_; }
    const PaneList& List() const { return list_; }
    std::uint64_t ShownTotal() const { return shownTotal_; }
    PaneSettings& Settings() { return settings_; }
    const PaneSettings& Settings() const { return settings_; }
    const GeneralSettings& General() const { return services_.general; }
    UserPort& Port() { return services_.port; }
    DateKind CurrentDateKind() const { return static_cast<DateKind>(services_.general.eFileDateUzed); }
    const std::string& FilterText() const { return filter_.Text(); }
    const VisualFilter& Filter() const { return filter_; }
    FilterMemory& Filters() { return services_.shared.filters; }
    PaneSelection& Selection() { return selection_; }
    Namespace& ShellNamespace() { return services_.shellNamespace; }
    PaneNavigator& Navigator() { return *navigator_; }

    // The filter commands: a typed filter (false when it holds no pattern),
    // the quick toggle, and a filter picked from the history.
    bool SetFilter(const std::string& text);
    void ApplyFilter(const std::string& text);
    void QuickToggleFilter();
    // Reads a typed location: a folder, a filter for the folder shown, or both.
    bool OpenTypedLocation(const std::string& text) { return navigator_->BrowseToText(text); }

    SortKey CurrentSortKey() const { return SortKeyFromSetting(settings_.nSortBy); }
    bool SortAscending() const { return settings_.bSortAscending; }
    // Sorts the list unless the key is Unsorted.
    void Sort();
    void SetSortKey(SortKey key);
    void ToggleAscending();
    // A click on a Details column header (0 Name, 1 Size, 2 Date).
    void HeaderClicked(int column);

    std::string SelectionStatusText() const;
    // Recomputed at most once per interval unless a browse or refresh made it due.
    std::string FreeSpaceText();
    int FreeSpaceUpdateInterval() const { return services_.shared.freeSpaceUpdateInterval; }
    void MakeFreeSpaceDue() { freeSpaceDue_ = true; }

    // A List-view column width computation is due after every folder read.
    bool ListColumnWidthDue() const { return listColumnWidthDue_; }
    void SetListColumnWidthDone() { listColumnWidthDue_ = false; }
    void MakeListColumnWidthDue() { listColumnWidthDue_ = true; }

    // The size and date column texts of an entry.
    std::string SizeText(const PaneItem& item) const;
    std::string DateText(const PaneItem& item) const;

private:
    bool PassesFilter(const PaneItem& item) const;
    SortRequest CurrentSortRequest() const;
    void ShowEveryItemAfresh();
    void InstallFolder(std::unique_ptr<PaneFolder> folder);
    void StartWatcher();
    void OnFolderChanged(std::uint64_t generation);
    void ApplyRefresh(RefreshChanges& changes, bool selectChanged, std::vector<std::string>* names);
    void RemoveEntries(const std::vector<PaneItem*>& removed);
    void RecordDriveFolderIfDue(bool active);
    void SaveSettings();

    int index_;
    PaneServices services_;
    PaneSettings settings_;
    std::unique_ptr<PaneFolder> folder_;
    std::uint64_t folderGeneration_ = 0;
    std::shared_ptr<std::atomic<bool>> changePending_ = std::make_shared<std::atomic<bool>>(false);
    int changeHolds_ = 0;
    bool changeHeld_ = false;  // a change report came while held
    PaneList list_;
    std::uint64_t shownTotal_ = 0;
    VisualFilter filter_;
    bool listColumnWidthDue_ = true;
    bool freeSpaceDue_ = true;
    std::chrono::steady_clock::time_point lastFreeSpace_{};
    std::string freeSpaceText_;
    PaneSelection selection_{*this, services_};
    std::unique_ptr<PaneNavigator> navigator_;
};

}  // namespace quorvane
