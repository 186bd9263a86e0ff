/*
 * Reads and writes the ten AutoText blocks, one settings section per block, and supplies the text
 * rules that the dialogs and menus share. Load reads each slot with ReadBlock and marks the set
 * loaded. If no slot has an identifier, it fills in two HTML defaults. Save writes every slot back
 * under the same section names. Back-track is counted in UTF-8 code points, both when it is read
 * from settings and when the editing dialog clamps it.
 */
#include "editor/AutoTextBlocks.h"

#include <cstdio>

namespace quorvane {
namespace {

constexpr std::string_view kSectionBase = "AutoText Settings";

AutoTextBlock ReadBlock(SettingsStore& store, int number) {
    const std::string section = AutoTextBlocks::SectionName(number);
    AutoTextBlock block;
    block.identifier = store.ReadSettingString(section, "szIdentifier", "");
    // An undefined slot keeps an empty text and a back-track of 0, whatever else its section still
    // holds.
    if (block.identifier.empty()) return block;
    block.text = store.ReadSettingString(section, "szAutoText", "");
    const int backTrack = store.ReadSettingInt(section, "nBackTrack", 0);
    // An out-of-range stored back-track resets to 0 instead of being clamped: with text "<b></b>"
    // (7 characters), a stored 9 reads as 0, while ClampBackTrack would give 7.
    block.backTrack = backTrack < 0 || backTrack > AutoTextCharacterCount(block.text) ? 0 : backTrack;
    return block;
}

void ApplyFirstRunDefaults(std::array<AutoTextBlock, kAutoTextBlockCount>& blocks) {
    // Slot 0 stays empty. Back-track 4 of 7 leaves the cursor between "<b>" and "</b>", and 6 of
    // 15 leaves it between the two quotes of HREF.
    blocks[1] = AutoTextBlock{"Bold HTML", "<b></b>", 4};
    blocks[2] = AutoTextBlock{"Link HTML", "<a HREF=\"\"></a>", 6};
}

}  // namespace

void AutoTextBlocks::Load(SettingsStore& store) {
    bool anyDefined = false;
    for (int number = 0; number < kAutoTextBlockCount; ++number) {
        blocks_[static_cast<std::size_t>(number)] = ReadBlock(store, number);
        anyDefined = anyDefined || blocks_[static_cast<std::size_t>(number)].IsDefined();
    }
    if (!anyDefined) ApplyFirstRunDefaults(blocks_);
    loaded_ = true;
}

void AutoTextBlocks::Save(SettingsStore& store) const {
    for (int number = 0; number < kAutoTextBlockCount; ++number) {
        const AutoTextBlock& block = Block(number);
        const std::string section = SectionName(number);
        store.WriteSettingString(section, "szIdentifier", block.identifier);
        store.WriteSettingString(section, "szAutoText", block.text);
        store.WriteSettingInt(section, "nBackTrack", block.backTrack);
    }
}

std::string AutoTextBlocks::SectionName(int number) {
    char suffix[16];
    // "%02d" pads to two digits, so block 3 lives in "AutoText Settings\03".
    std::snprintf(suffix, sizeof suffix, "\\%02d", number);
    return std::string(kSectionBase) + suffix;
}

int AutoTextCharacterCount(const std::string& text) {
    int count = 0;
    for (unsigned char c : text) {
        // Continuation bytes (10xxxxxx) are skipped, so each lead byte counts one character: the
        // two-byte "é" counts 1.
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

int ClampBackTrack(int backTrack, const std::string& text) {
    if (backTrack < 0) return 0;
    const int length = AutoTextCharacterCount(text);
    return backTrack > length ? length : backTrack;
}

std::string AutoTextNameFromInput(const std::string& input) {
    const std::size_t first = input.find_first_not_of(" \t\r\n\v\f");
    // Only leading white space is dropped, so trailing spaces stay part of the identifier;
    // all-blank input gives an empty name.
    return first == std::string::npos ? std::string() : input.substr(first);
}

std::string AutoTextSlotLine(int number, const AutoTextBlock& block) {
    return std::to_string(number) + ". " + (block.IsDefined() ? block.identifier : std::string("(empty)"));
}

std::string AutoTextMnemonicLine(int number, const AutoTextBlock& block) {
    if (!block.IsDefined()) return "   (empty)";
    return std::to_string(number) + ". " + block.identifier;
}

std::string AutoTextMenuText(int number, const AutoTextBlock& block) {
    const std::string digit = std::to_string(number);
    return "&" + digit + ": " + block.identifier + "\tCtrl+" + digit;
}

std::string AutoTextProposedName(int number) {
    return "AutoText " + std::to_string(number);
}

}  // namespace quorvane
