#pragma once
// The keys a pane sorts by. Their values are the ids of the sort commands,
// which is also how "nSortBy" stores them.
#include <array>
#include <cstdint>
#include <string_view>

#include "shell/ShellItem.h"
#include "ui/CommandIds.h"

namespace quorvane {

enum class SortKey : int {
    Unsorted = command::SortUnsorted,
    Name = command::SortName,
    Type = command::SortType,
    Size = command::SortSize,
    Date = command::SortDate,
    Folder = command::SortFolder,  // by containing folder: meaningful only in find results
};

inline constexpr SortKey kDefaultSortKey = SortKey::Type;

// A stored "nSortBy": anything outside the command ids is the default.
constexpr SortKey SortKeyFromSetting(int value) {
    if (value < static_cast<int>(SortKey::Unsorted) || value > static_cast<int>(SortKey::Folder)) return kDefaultSortKey;
    return static_cast<SortKey>(value);
}

// The Sort-by commands of the pane menu and context menu, in menu order.
// The current key carries the check mark.
struct SortCommand {
    SortKey key;
    std::string_view caption;
    std::string_view accelerator;  // Qt key sequence text
};
inline constexpr std::array<SortCommand, 5> kSortCommands{{
    {SortKey::Name, "&Name", "Ctrl+Alt+N"},
    {SortKey::Size, "&Size", "Ctrl+Alt+S"},
    {SortKey::Date, "&Date", "Ctrl+Alt+D"},
    {SortKey::Type, "&Type", "Ctrl+Alt+T"},
    {SortKey::Unsorted, "&Unsorted", "Ctrl+Alt+U"},
}};

// What one sort or comparison asks for.
struct SortRequest {
    static constexpr std::uint32_t kAscendingBit = 0x80000000u;

    SortKey key = kDefaultSortKey;
    bool ascending = true;
    DateKind dateKind = DateKind::Modified;  // the time the Date key uses
    // The folder is a special (virtual) folder: items keep the namespace's
    // own order (PaneItem::order) whatever the key and direction.
    bool namespaceOrder = false;

    // The single-number form: the key with the top bit set when ascending.
    constexpr std::uint32_t Code() const {
        return static_cast<std::uint32_t>(key) | (ascending ? kAscendingBit : 0u);
    }
    static constexpr SortRequest FromCode(std::uint32_t code, DateKind dateKind = DateKind::Modified) {
        SortRequest request;
        request.key = static_cast<SortKey>(code & ~kAscendingBit);
        request.ascending = (code & kAscendingBit) != 0;
        request.dateKind = dateKind;
        return request;
    }
};

}  // namespace quorvane
