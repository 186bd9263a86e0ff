#pragma once
// How one pane moves between folders: typed locations (BrowseToText), a file
// shown in its folder (BrowseAndFocus), parent, root, desktop, the special
// folders, the back/forward history with the remembered focused item,
// bookmarks, opening items, finding a link's target and mirror browsing.
// Owned by its Pane, which calls the three read hooks from ReadFolder.
#include <optional>
#include <string>

#include "panes/LocationParser.h"
#include "panes/NavigationHistory.h"
#include "panes/NavigationShared.h"

namespace quorvane {

class Pane;

enum class SpecialFolder { Network, Documents, ControlPanel, Printers, RecycleBin, StartMenu, StartupMenu };

inline constexpr const char* kWarpedMessage = "Cursor warped round the pane";
inline constexpr const char* kNoItemMessage = "No item is selected to act upon";
inline constexpr const char* kLaunchedMessage = "Item launched in the background.";
inline constexpr const char* kBookmarkSetMessage = "Bookmark set ok.";
inline constexpr const char* kNoSpecialFolderMessage = "Where is that special folder then?";
inline constexpr const char* kLinkErrorMessage = "Error resolving shell link!";
inline constexpr const char* kCannotOpenItemMessage = "This item don't do that kind of things";

class PaneNavigator {
public:
    PaneNavigator(Pane& pane, NavigationShared& shared);
    ~PaneNavigator();
    PaneNavigator(const PaneNavigator&) = delete;
    PaneNavigator& operator=(const PaneNavigator&) = delete;

    // ReadFolder's hooks: a file-system folder about to be left, a file-system
    // folder arrived at (answers the item to focus), and any read that succeeded.
    void FolderLeaving(const std::string& path, const std::string& focusedName);
    std::optional<std::string> FolderArrived(const std::string& path);
    void FolderRead();

    ParsedLocation ParseLocation(const std::string& text) const;
    bool BrowseToText(const std::string& text);
    // A start folder: read as a typed location would be, relative texts from
    // baseFolder; a text the parser cannot place is read as it stands (and fails aloud).
    bool OpenStartLocation(const std::string& rawText, const std::string& baseFolder);
    bool BrowseAndFocus(const std::string& itemLocation);

    bool CanGoToParent() const { return ParentLocation().has_value(); }
    void GoToParent();
    bool CanGoToRoot() const;
    void GoToRoot();
    bool CanGoToDesktop() const;
    void GoToDesktop();
    bool HasPrevious() const { return history_.PreviousPath().has_value(); }
    bool HasNext() const { return history_.NextPath().has_value(); }
    void GoToPrevious();
    void GoToNext();
    void OpenSpecialFolder(SpecialFolder folder);
    static std::optional<std::string> SpecialFolderLocation(SpecialFolder folder);
    // Ctrl+Shift+letter: the drive's root or last folder.
    void BrowseToDrive(char letter);

    // Same folder: other shows this pane's folder and becomes the source pane.
    void ShowFolderIn(Pane& other);

    void SetBookmark(int index);
    void GoToBookmark(int index);

    // The first selected entry (with fromReturn, else the focused one): a
    // folder is read by target, anything else is launched.
    void OpenItem(bool fromReturn, Pane& target);
    bool CanFindTarget() const;
    void FindTarget();
    // Alt+Up (-1) / Alt+Down (+1): the focus goes to the previous or next selected entry.
    void MoveFocusAmongSelected(int direction);

    bool CanToggleMirror() const;
    void ToggleMirror() { shared_.mirror.Toggle(); }

    NavigationHistory& History() { return history_; }
    const NavigationHistory& History() const { return history_; }
    NavigationShared& Shared() { return shared_; }

private:
    std::optional<std::string> ParentLocation() const;
    std::string CurrentFileSystemFolder() const;
    std::string ItemLocation(int row) const;
    bool ReadParsed(const ParsedLocation& parsed);
    bool BrowseToFolder(const std::string& location);
    bool Reject(const std::string& text);
    bool Failed(const std::string& text);
    void MirrorMove(const std::string& from);
    Pane* OtherPane() const;

    Pane& pane_;
    NavigationShared& shared_;
    NavigationHistory history_;
    std::optional<std::string> leftPath_;  // the file-system folder the last read left
};

}  // namespace quorvane
