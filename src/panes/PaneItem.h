#pragma once
// One entry of a pane's folder. Owned by its PaneFolder; the pane's list holds
// plain pointers to the Shown ones.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "shell/ShellItem.h"

namespace quorvane {

class PaneFolder;

enum class ItemViewState : std::uint8_t { Hidden = 0, Shown = 1, Added = 2, Removed = 3, Changed = 4 };

// Rarely used per-item data, allocated on first use so that a folder of
// 100,000 items stays small.
struct PaneItemExtras {
    std::string tempFile;                           // temporary copy of a virtual item's data
    std::optional<std::string> linkTarget;          // resolved shortcut target; nullopt = not yet resolved
    std::optional<std::string> infoTip;             // nullopt = not yet asked; " " = asked, none
};

struct PaneItem {
    PaneFolder* folder = nullptr;
    std::string name;         // bytes as on disk for file-system items
    std::string displayName;  // empty = same as name
    std::string location;     // identity of a virtual item; empty for file-system items
    std::uint32_t attributes = 0;
    std::uint64_t size = 0;
    ItemTimes times{};
    std::uint32_t order = 0;  // position in the namespace's own order; virtual folders sort by it
    int iconIndex = -1;      // -1 = not yet known
    int openIconIndex = -1;  // -1 = not yet known
    ItemViewState viewState = ItemViewState::Hidden;
    bool wasSelected = false;
    std::unique_ptr<PaneItemExtras> extras;

    const std::string& DisplayName() const { return displayName.empty() ? name : displayName; }
    bool IsFolder() const { return attributes & attr::Folder; }
    bool IsLink() const { return attributes & attr::Link; }
    FileTime Time(DateKind kind) const { return times[static_cast<int>(kind)]; }
    PaneItemExtras& Extras() {
        if (!extras) extras = std::make_unique<PaneItemExtras>();
        return *extras;
    }
};

}  // namespace quorvane
