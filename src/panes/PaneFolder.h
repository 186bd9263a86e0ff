#pragma once
// The folder a pane shows: its namespace record, its items (owned) and its
// watcher. A browse makes a new PaneFolder and frees the old one; freeing
// stops and joins the watcher.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "panes/PaneItem.h"
#include "shell/FolderWatcher.h"
#include "shell/Namespace.h"

namespace quorvane {

using PaneItemList = std::vector<std::unique_ptr<PaneItem>>;

// What a refresh found, for the pane to apply to its list.
struct RefreshChanges {
    std::vector<PaneItem*> added;    // taken over, marked Added
    std::vector<PaneItem*> changed;  // size or modified time differ, marked Changed
    std::vector<PaneItem*> removed;  // were Shown, marked Removed; still owned until the pane frees them
    std::uint64_t shownSizeDelta = 0;  // to add to the pane total (mod 2^64) for changed Shown items
};

class PaneFolder {
public:
    PaneFolder(Namespace& shellNamespace, std::uint32_t enumFlags);
    ~PaneFolder();
    PaneFolder(const PaneFolder&) = delete;
    PaneFolder& operator=(const PaneFolder&) = delete;

    // Binds the location and, with readItems, enumerates it.
    EnumerateResult Open(const std::string& location, bool readItems);
    EnumerateResult Enumerate(PaneItemList& into);
    // Re-enumerates and matches by exact name. nullopt when the enumeration failed.
    std::optional<RefreshChanges> Refresh();

    PaneItem* FindByName(const std::string& name) const;
    void RemoveItem(PaneItem* item);
    // Frees the items a refresh marked Removed.
    void FreeRemovedItems();

    const ShellFolder& Info() const { return info_; }
    FolderKind Kind() const { return info_.Kind(); }
    const std::string& Location() const { return info_.location; }
    const std::string& Path() const { return info_.path; }
    const std::string& DisplayName() const { return info_.displayName; }
    std::uint32_t EnumFlags() const { return enumFlags_; }
    void SetIncludeHidden(bool include);
    // Whether the parent is itself a file-system folder.
    bool ParentIsFileSystem() const { return parentIsFileSystem_; }

    PaneItemList& Items() { return items_; }
    const PaneItemList& Items() const { return items_; }

    void AttachWatcher(std::unique_ptr<FolderWatcher> watcher) { watcher_ = std::move(watcher); }
    FolderWatcher* Watcher() const { return watcher_.get(); }

private:
    std::unique_ptr<PaneItem> MakeItem(ShellItem&& shellItem);
    void PromoteToShellExtensionIfTimed();

    Namespace& namespace_;
    std::uint32_t enumFlags_;
    ShellFolder info_;
    bool parentIsFileSystem_ = false;
    PaneItemList items_;
    std::unique_ptr<FolderWatcher> watcher_;
};

}  // namespace quorvane
