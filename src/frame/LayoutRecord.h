#pragma once
// One user-defined window layout: a fixed 156-byte little-endian header
// ("InfoHeader") plus the toolkit's docking state ("DockState"), stored in
// sections "Layout 1".."Layout 3".
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/SettingsStore.h"
#include "ui/CommandIds.h"

namespace quorvane {

struct WindowPlacementRecord {
    std::int32_t length = 44;
    std::int32_t flags = 0;
    std::int32_t showCommand = 1;
    std::int32_t minimizedX = 0, minimizedY = 0;
    std::int32_t maximizedX = -1, maximizedY = -1;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // the normal rectangle
    bool operator==(const WindowPlacementRecord&) const = default;
};

struct LayoutRecord {
    static constexpr std::size_t kHeaderSize = 156;
    static constexpr std::size_t kMaxNameCharacters = 31;
    static constexpr std::size_t kMaxDockStateSize = 4096;  // exclusive
    static constexpr int kShowMaximized = 3;

    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    std::string name;
    std::int32_t firstPaneSize = 0;
    std::int32_t leftViewMode = command::List;  // view-style command ids
    std::int32_t rightViewMode = command::List;
    WindowPlacementRecord placement;
    std::array<std::int32_t, 6> treeBarSizes{};
    std::array<std::int32_t, 6> thumbBarSizes{};
    Bytes dockState;

    Bytes EncodeHeader() const;
    // nullopt unless 156 bytes, version 1 and a non-zero dock-state length.
    static std::optional<LayoutRecord> DecodeHeader(const Bytes& header, std::uint32_t* dockStateLength);

    // Loads slot (1..3); nullopt for anything not acceptable.
    static std::optional<LayoutRecord> Load(SettingsStore& store, int slot);
    // Writes the header and, only when that worked, the dock state.
    bool Save(SettingsStore& store, int slot) const;
    static std::string SectionName(int slot) { return "Layout " + std::to_string(slot); }
};

// The menu text of slot n: "&n: name\tCtrl+(n+6)" or "(press Ctrl+Shift+(n+6) to define)".
std::string LayoutMenuText(int slot, const std::optional<LayoutRecord>& record);
// A typed layout name cut to 31 characters and 31 bytes, never inside a character.
std::string LayoutName(const std::string& typed);

}  // namespace quorvane
