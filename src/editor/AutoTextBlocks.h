#pragma once
// The ten AutoText blocks: numbered snippets (0..9) inserted with Ctrl+digit,
// each with an identifier, a text and a back-track (how far the cursor moves
// back after insertion). Process-wide, loaded and saved with the editor
// settings; block n lives in section "AutoText Settings\0n".
#include <array>
#include <cstddef>
#include <string>

#include "core/SettingsStore.h"

namespace quorvane {

struct AutoTextBlock {
    std::string identifier;  // empty: the slot is undefined
    std::string text;        // may hold line breaks
    int backTrack = 0;       // 0..characters of text

    bool IsDefined() const { return !identifier.empty(); }
};

inline constexpr int kAutoTextBlockCount = 10;
inline constexpr int kAutoTextIdentifierLimit = 32;
inline constexpr int kAutoTextTextLimit = 1024;

class AutoTextBlocks {
public:
    // Reads all ten sections; when every identifier reads empty (first run),
    // blocks 1 and 2 get the HTML bold and link defaults.
    void Load(SettingsStore& store);
    // Writes all ten sections, empty blocks included.
    void Save(SettingsStore& store) const;

    const AutoTextBlock& Block(int number) const { return blocks_.at(static_cast<std::size_t>(number)); }
    void SetBlock(int number, AutoTextBlock block) { blocks_.at(static_cast<std::size_t>(number)) = std::move(block); }

    bool IsLoaded() const { return loaded_; }

    static std::string SectionName(int number);  // "AutoText Settings\NN"

private:
    std::array<AutoTextBlock, kAutoTextBlockCount> blocks_;
    bool loaded_ = false;
};

// Characters (code points) of a UTF-8 text: the unit of back-track.
int AutoTextCharacterCount(const std::string& text);

// The editing dialog's rule: below 0 becomes 0, above the text's length becomes that length.
int ClampBackTrack(int backTrack, const std::string& text);

// Leading white space removed, as the editing dialog takes a name.
std::string AutoTextNameFromInput(const std::string& input);

// The list line of the definition dialog: "%d. %s" with the identifier or "(empty)".
std::string AutoTextSlotLine(int number, const AutoTextBlock& block);
// The line of the mnemonics list: "%d. %s", or "   (empty)" for an undefined block.
std::string AutoTextMnemonicLine(int number, const AutoTextBlock& block);
// The menu text of a defined block: "&%d: %s\tCtrl+%d".
std::string AutoTextMenuText(int number, const AutoTextBlock& block);
// The name proposed for an empty slot: "AutoText %d".
std::string AutoTextProposedName(int number);

}  // namespace quorvane
