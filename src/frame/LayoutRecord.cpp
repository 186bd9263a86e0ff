/*
 * Serializes a layout to a 156-byte little-endian header plus a separate dock-state blob, and
 * reads a slot back only when both agree. The header holds, at fixed offsets, a version, the
 * screen size, a 32-byte name field, the first pane's size and both view modes, eleven placement
 * numbers, six tree-bar and six thumb-bar sizes, the dock-state length and a zero word. LayoutName
 * cuts typed names to fit the name field, and LayoutMenuText turns a slot into its menu entry.
 */
#include "frame/LayoutRecord.h"

#include <cstring>

namespace quorvane {
namespace {

constexpr std::int32_t kVersion = 1;
constexpr std::size_t kNameOffset = 12;
constexpr std::size_t kNameSize = 32;

// Least significant byte first: 0x01020304 is stored as 04 03 02 01, and -1 as four 0xFF bytes.
void PutInt(Bytes& bytes, std::size_t offset, std::int32_t value) {
    std::uint32_t bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::int32_t GetInt(const Bytes& bytes, std::size_t offset) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t(bytes[offset + i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

// The placement's eleven numbers, in stored order.
std::array<std::int32_t*, 11> PlacementFields(WindowPlacementRecord& p) {
    return {&p.length, &p.flags, &p.showCommand, &p.minimizedX, &p.minimizedY, &p.maximizedX,
            &p.maximizedY, &p.left, &p.top, &p.right, &p.bottom};
}

}  // namespace

// The header keeps 31 bytes and a terminator: the name ends at the last
// whole character within both that and the 31-character limit.
std::string LayoutName(const std::string& typed) {
    // kept is the byte length of the longest prefix accepted so far; it only grows at character
    // ends.
    std::size_t kept = 0;
    std::size_t characters = 0;
    for (std::size_t end = 1; end <= typed.size(); ++end) {
        // Continuation bytes (10xxxxxx) are not character ends, so end only stops just after a
        // whole character or at the string's end.
        if (end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80) continue;
        // Going past 31 bytes or reaching a 32nd character ends the scan. Forty ASCII letters keep
        // 31, and a run of two-byte characters keeps 15 of them (30 bytes), since the 16th would
        // end at byte 32.
        if (end > kNameSize - 1 || ++characters > LayoutRecord::kMaxNameCharacters) break;
        kept = end;
    }
    return typed.substr(0, kept);
}

Bytes LayoutRecord::EncodeHeader() const {
    // Zero-filled, so the name field's unused bytes and its terminator at offset 43 stay zero.
    Bytes header(kHeaderSize, 0);
    PutInt(header, 0, kVersion);
    PutInt(header, 4, screenWidth);
    PutInt(header, 8, screenHeight);
    const std::string storedName = LayoutName(name);
    std::memcpy(header.data() + kNameOffset, storedName.data(), storedName.size());
    PutInt(header, 44, firstPaneSize);
    PutInt(header, 48, leftViewMode);
    PutInt(header, 52, rightViewMode);
    // PlacementFields needs a mutable record, so this const method walks a copy.
    WindowPlacementRecord copy = placement;
    // The placement fills offsets 56 to 99 (11 fields of 4 bytes). The bar sizes follow at 100 and
    // 124, the dock-state length at 148 and a zero word at 152, ending at 156.
    std::size_t offset = 56;
    for (std::int32_t* field : PlacementFields(copy)) {
        PutInt(header, offset, *field);
        offset += 4;
    }
    for (std::size_t i = 0; i < 6; ++i) PutInt(header, 100 + 4 * i, treeBarSizes[i]);
    for (std::size_t i = 0; i < 6; ++i) PutInt(header, 124 + 4 * i, thumbBarSizes[i]);
    PutInt(header, 148, static_cast<std::int32_t>(dockState.size()));
    PutInt(header, 152, 0);
    return header;
}

std::optional<LayoutRecord> LayoutRecord::DecodeHeader(const Bytes& header, std::uint32_t* dockStateLength) {
    if (header.size() != kHeaderSize || GetInt(header, 0) != kVersion) return std::nullopt;
    std::uint32_t length = static_cast<std::uint32_t>(GetInt(header, 148));
    // A zero length is refused here, matching Load's refusal of an empty dock state.
    if (length == 0) return std::nullopt;
    LayoutRecord record;
    record.screenWidth = GetInt(header, 4);
    record.screenHeight = GetInt(header, 8);
    const char* name = reinterpret_cast<const char*>(header.data() + kNameOffset);
    // strnlen stops at 31 bytes, so a name field without a terminator still ends inside the field.
    record.name = std::string(name, strnlen(name, kNameSize - 1));
    record.firstPaneSize = GetInt(header, 44);
    record.leftViewMode = GetInt(header, 48);
    record.rightViewMode = GetInt(header, 52);
    std::size_t offset = 56;
    for (std::int32_t* field : PlacementFields(record.placement)) {
        *field = GetInt(header, offset);
        offset += 4;
    }
    for (std::size_t i = 0; i < 6; ++i) record.treeBarSizes[i] = GetInt(header, 100 + 4 * i);
    for (std::size_t i = 0; i < 6; ++i) record.thumbBarSizes[i] = GetInt(header, 124 + 4 * i);
    if (dockStateLength) *dockStateLength = length;
    return record;
}

std::optional<LayoutRecord> LayoutRecord::Load(SettingsStore& store, int slot) {
    std::string section = SectionName(slot);
    std::optional<Bytes> header = store.ReadSettingBinary(section, "InfoHeader");
    if (!header) return std::nullopt;
    std::uint32_t dockLength = 0;
    std::optional<LayoutRecord> record = DecodeHeader(*header, &dockLength);
    if (!record) return std::nullopt;
    std::optional<Bytes> dock = store.ReadSettingBinary(section, "DockState");
    // The blob must be non-empty, exactly the length the header recorded, and under 4096 bytes;
    // any mismatch discards the whole slot.
    if (!dock || dock->empty() || dock->size() != dockLength || dock->size() >= kMaxDockStateSize) return std::nullopt;
    record->dockState = std::move(*dock);
    return record;
}

bool LayoutRecord::Save(SettingsStore& store, int slot) const {
    std::string section = SectionName(slot);
    // The header is written first; when that fails, the dock state is not written and false is
    // returned.
    if (!store.WriteSettingBinary(section, "InfoHeader", EncodeHeader())) return false;
    return store.WriteSettingBinary(section, "DockState", dockState);
}

std::string LayoutMenuText(int slot, const std::optional<LayoutRecord>& record) {
    // Slot 2 gives "&2: name\tCtrl+8" when defined and "(press Ctrl+Shift+8 to define)" when
    // empty.
    if (!record) return "(press Ctrl+Shift+" + std::to_string(slot + 6) + " to define)";
    return "&" + std::to_string(slot) + ": " + record->name + "\tCtrl+" + std::to_string(slot + 6);
}

}  // namespace quorvane
