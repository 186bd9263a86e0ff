/*
 * Wraps one folder of the shell namespace. Open binds a location and fills in missing record
 * fields, and Enumerate turns each ShellItem into an owned PaneItem numbered by position. Refresh
 * re-enumerates and merges the fresh list into the old one by key, so matched items keep their
 * PaneItem objects. Refresh sets each item's view state (Added, Changed, Removed), and Removed
 * items stay owned until FreeRemovedItems. Each path here that frees an item first unlinks its
 * temp file.
 */
#include "panes/PaneFolder.h"

#include <unistd.h>

#include <algorithm>
#include <unordered_map>

namespace quorvane {
namespace {

std::string ParentLocation(const std::string& path) {
    // Empty, relative and root paths have no parent. For example, "/a/b" gives "/a" and "/a" gives
    // "/".
    if (path.empty() || path[0] != '/' || path == "/") return "";
    std::size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

void DeleteTempFile(PaneItem& item) {
    if (item.extras && !item.extras->tempFile.empty()) {
        (void)::unlink(item.extras->tempFile.c_str());
        // Cleared after the unlink attempt, whose failure is ignored, so later calls do not unlink
        // it again.
        item.extras->tempFile.clear();
    }
}

// Identity of an item inside its folder: its name, or for virtual items the location.
const std::string& KeyOf(const PaneItem& item) { return item.location.empty() ? item.name : item.location; }

}  // namespace

PaneFolder::PaneFolder(Namespace& shellNamespace, std::uint32_t enumFlags)
    : namespace_(shellNamespace), enumFlags_(enumFlags) {}

PaneFolder::~PaneFolder() {
    // The watcher goes first so that no notification names a half-freed folder.
    if (watcher_) watcher_->Stop();
    watcher_.reset();
    // Temp files of items still owned are unlinked before the items are freed.
    for (auto& item : items_) DeleteTempFile(*item);
}

void PaneFolder::SetIncludeHidden(bool include) {
    if (include)
        enumFlags_ |= enumflags::IncludeHidden;
    else
        enumFlags_ &= ~enumflags::IncludeHidden;
}

EnumerateResult PaneFolder::Open(const std::string& location, bool readItems) {
    std::optional<ShellFolder> bound = namespace_.Bind(location);
    // A failed bind returns before info_ is assigned, so the previous record stays.
    if (!bound) return EnumerateResult::Failed;
    info_ = std::move(*bound);
    if (info_.displayName.empty()) info_.displayName = "<no Name>";
    // A folder without a path loses its file-system attribute, and its display name stands in as
    // the path.
    if (info_.path.empty()) {
        info_.attributes &= ~attr::FileSystem;
        info_.path = info_.displayName;
    }
    parentIsFileSystem_ = (info_.attributes & attr::FileSystem) && !ParentLocation(info_.path).empty();
    // Without readItems, items_ is left as it was.
    if (!readItems) return EnumerateResult::Complete;
    EnumerateResult result = Enumerate(items_);
    if (result == EnumerateResult::Failed) return result;
    // Promotion needs the items, so it runs only after enumeration. A shell-extension folder then
    // shows its path as its name.
    PromoteToShellExtensionIfTimed();
    if (Kind() == FolderKind::ShellExtensionFolder) info_.displayName = info_.path;
    return result;
}

// A special folder whose first file reports a modified time holds file-like
// data: it is handled as a shell-extension folder from then on.
void PaneFolder::PromoteToShellExtensionIfTimed() {
    if (Kind() != FolderKind::SpecialFolder) return;
    auto firstFile = std::find_if(items_.begin(), items_.end(), [](const auto& item) { return !item->IsFolder(); });
    // The check uses only the first non-folder item; a special folder without files is never
    // promoted.
    if (firstFile != items_.end() && (*firstFile)->times[0] != 0) info_.attributes |= attr::Browsable;
}

std::unique_ptr<PaneItem> PaneFolder::MakeItem(ShellItem&& shellItem) {
    auto item = std::make_unique<PaneItem>();
    item->folder = this;
    item->name = std::move(shellItem.name);
    item->displayName = std::move(shellItem.displayName);
    // A display name equal to the name is kept empty.
    if (item->displayName == item->name) item->displayName.clear();
    item->location = std::move(shellItem.location);
    item->attributes = shellItem.attributes;
    item->size = shellItem.size;
    item->times = shellItem.times;
    return item;
}

EnumerateResult PaneFolder::Enumerate(PaneItemList& into) {
    bool someDropped = false;
    EnumerateResult result = namespace_.Enumerate(info_, enumFlags_, [&](ShellItem&& shellItem) {
        // Items with neither name nor display name are skipped but remembered. A nameless item
        // takes its display name.
        if (shellItem.name.empty() && shellItem.displayName.empty()) {
            someDropped = true;
            return;
        }
        if (shellItem.name.empty()) shellItem.name = shellItem.displayName;
        into.push_back(MakeItem(std::move(shellItem)));
        // order is the item's index in into, counting any items already in it.
        into.back()->order = static_cast<std::uint32_t>(into.size() - 1);
    });
    // A complete enumeration that skipped any item reports SomeInaccessible.
    if (result == EnumerateResult::Complete && someDropped) return EnumerateResult::SomeInaccessible;
    return result;
}

std::optional<RefreshChanges> PaneFolder::Refresh() {
    PaneItemList fresh;
    // A failed enumeration leaves items_ and all view states unchanged.
    if (Enumerate(fresh) == EnumerateResult::Failed) return std::nullopt;

    // The string_views point into the existing items' own strings. These stay alive through the
    // merge, because moving a unique_ptr does not move its item. When two existing items share a
    // key, emplace keeps the first.
    std::unordered_map<std::string_view, std::size_t> existingByKey;
    existingByKey.reserve(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) existingByKey.emplace(KeyOf(*items_[i]), i);

    RefreshChanges changes;
    std::vector<bool> matched(items_.size(), false);
    PaneItemList result;
    result.reserve(fresh.size() + items_.size());
    for (auto& freshItem : fresh) {
        auto found = existingByKey.find(KeyOf(*freshItem));
        // A fresh item whose key is unknown, or already matched by an earlier fresh item, is taken
        // over as new.
        if (found == existingByKey.end() || matched[found->second]) {
            freshItem->viewState = ItemViewState::Added;
            changes.added.push_back(freshItem.get());
            result.push_back(std::move(freshItem));
            continue;
        }
        matched[found->second] = true;
        std::unique_ptr<PaneItem>& existing = items_[found->second];
        existing->order = freshItem->order;
        // Only size, first time and the folder flag are compared; a change in other attributes
        // alone leaves the item as it was.
        bool differs = existing->size != freshItem->size || existing->times[0] != freshItem->times[0] ||
                       existing->IsFolder() != freshItem->IsFolder();
        if (differs) {
            // The header documents this sum as modulo 2^64. For example, an item shrinking from
            // 100 to 40 adds 2^64-60, and adding that to the total subtracts 60.
            if (existing->viewState == ItemViewState::Shown) changes.shownSizeDelta += freshItem->size - existing->size;
            existing->size = freshItem->size;
            existing->times = freshItem->times;
            existing->attributes = freshItem->attributes;
            // An index of -1 means the icons are looked up again.
            existing->iconIndex = existing->openIconIndex = -1;
            DeleteTempFile(*existing);
            // Only Shown items become Changed; items in other states take the new values silently.
            if (existing->viewState == ItemViewState::Shown) {
                existing->viewState = ItemViewState::Changed;
                changes.changed.push_back(existing.get());
            }
        }
        result.push_back(std::move(existing));
    }
    // Unmatched Shown items are appended after the fresh order and marked Removed. Unmatched items
    // in any other state are freed here.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (matched[i]) continue;
        if (items_[i]->viewState == ItemViewState::Shown) {
            items_[i]->viewState = ItemViewState::Removed;
            changes.removed.push_back(items_[i].get());
            result.push_back(std::move(items_[i]));
        } else {
            DeleteTempFile(*items_[i]);
        }
    }
    items_ = std::move(result);
    return changes;
}

// A linear search by exact name that returns the first match; locations are not searched.
PaneItem* PaneFolder::FindByName(const std::string& name) const {
    for (const auto& item : items_)
        if (item->name == name) return item.get();
    return nullptr;
}

void PaneFolder::RemoveItem(PaneItem* item) {
    auto found = std::find_if(items_.begin(), items_.end(), [&](const auto& owned) { return owned.get() == item; });
    // A pointer not owned here is ignored.
    if (found == items_.end()) return;
    DeleteTempFile(**found);
    items_.erase(found);
}

void PaneFolder::FreeRemovedItems() {
    std::erase_if(items_, [](const auto& item) {
        if (item->viewState != ItemViewState::Removed) return false;
        DeleteTempFile(*item);
        return true;
    });
}

}  // namespace quorvane
