/*
 * Checks how AutoText blocks move between an INI settings store and memory, and the text helpers
 * the AutoText dialogs use. Load fills slots 1 and 2 with two HTML defaults only when the store
 * holds no identifier, and Save writes a section for every slot, defined or not. Reading checks
 * each backTrack against the text's length in characters and resets a bad one to 0, while
 * ClampBackTrack, used by the dialog, pulls it into range instead.
 */
#include "editor/AutoTextBlocks.h"

#include <gtest/gtest.h>

#include "shell/IniSettingsStore.h"

namespace quorvane {
namespace {

TEST(AutoTextBlocks, FirstRunGivesTheTwoHtmlDefaults) {
    IniSettingsStore store("Quorvane ");
    AutoTextBlocks blocks;
    blocks.Load(store);
    EXPECT_TRUE(blocks.IsLoaded());
    EXPECT_EQ(blocks.Block(1).identifier, "Bold HTML");
    EXPECT_EQ(blocks.Block(1).text, "<b></b>");
    // backTrack counts back from the end of the inserted text: "<b></b>" has 7 characters, so the
    // caret lands at 3, between the tags; for the 15-character link, 6 back leaves it at 9,
    // between the quotes.
    EXPECT_EQ(blocks.Block(1).backTrack, 4);
    EXPECT_EQ(blocks.Block(2).identifier, "Link HTML");
    EXPECT_EQ(blocks.Block(2).text, "<a HREF=\"\"></a>");
    EXPECT_EQ(blocks.Block(2).backTrack, 6);
    for (int n : {0, 3, 4, 5, 6, 7, 8, 9}) EXPECT_FALSE(blocks.Block(n).IsDefined()) << n;
}

TEST(AutoTextBlocks, SavesAllTenSectionsAndReadsThemBack) {
    IniSettingsStore store("Quorvane ");
    AutoTextBlocks blocks;
    blocks.SetBlock(7, {"Para", "<p>\n</p>", 4});
    blocks.Save(store);
    EXPECT_EQ(AutoTextBlocks::SectionName(0), "AutoText Settings\\00");
    // The -5 default comes back only for a missing key, so every slot must have its own
    // nBackTrack, 0 where the slot is undefined.
    for (int n = 0; n < kAutoTextBlockCount; ++n)
        EXPECT_EQ(store.ReadSettingInt(AutoTextBlocks::SectionName(n), "nBackTrack", -5), n == 7 ? 4 : 0) << n;

    AutoTextBlocks read;
    read.Load(store);  // one identifier stored: no defaults, even with 1 and 2 empty
    EXPECT_FALSE(read.Block(1).IsDefined());
    EXPECT_FALSE(read.Block(2).IsDefined());
    EXPECT_EQ(read.Block(7).identifier, "Para");
    EXPECT_EQ(read.Block(7).text, "<p>\n</p>");
    EXPECT_EQ(read.Block(7).backTrack, 4);
}

TEST(AutoTextBlocks, ReadingValidatesTheBackTrack) {
    IniSettingsStore store("Quorvane ");
    const auto put = [&](int n, const char* id, const char* text, int back) {
        store.WriteSettingString(AutoTextBlocks::SectionName(n), "szIdentifier", id);
        store.WriteSettingString(AutoTextBlocks::SectionName(n), "szAutoText", text);
        store.WriteSettingInt(AutoTextBlocks::SectionName(n), "nBackTrack", back);
    };
    put(0, "long", "abc", 4);
    put(3, "negative", "abc", -1);
    put(4, "fits", "\xC3\xA9t\xC3\xA9", 3);  // three characters, five bytes
    put(5, "", "ignored", 2);                // no identifier: nothing else is read
    AutoTextBlocks blocks;
    blocks.Load(store);
    // Slot 0 asks for 4 in a 3-character text and slot 3 asks for -1; both are reset to 0 rather
    // than clamped.
    EXPECT_EQ(blocks.Block(0).backTrack, 0);
    EXPECT_EQ(blocks.Block(3).backTrack, 0);
    EXPECT_EQ(blocks.Block(4).backTrack, 3);
    EXPECT_EQ(blocks.Block(5).text, "");
}

TEST(AutoTextBlocks, DialogRulesAndTexts) {
    EXPECT_EQ(ClampBackTrack(-3, "abc"), 0);
    EXPECT_EQ(ClampBackTrack(9, "abc"), 3);  // the dialog clamps where reading resets
    EXPECT_EQ(ClampBackTrack(2, "abc"), 2);
    EXPECT_EQ(AutoTextNameFromInput("   "), "");
    EXPECT_EQ(AutoTextNameFromInput(" \tName x "), "Name x ");
    EXPECT_EQ(AutoTextProposedName(3), "AutoText 3");
    const AutoTextBlock empty;
    const AutoTextBlock bold{"Bold HTML", "<b></b>", 4};
    EXPECT_EQ(AutoTextSlotLine(0, empty), "0. (empty)");
    EXPECT_EQ(AutoTextSlotLine(1, bold), "1. Bold HTML");
    EXPECT_EQ(AutoTextMnemonicLine(0, empty), "   (empty)");
    EXPECT_EQ(AutoTextMnemonicLine(1, bold), "1. Bold HTML");
    EXPECT_EQ(AutoTextMenuText(1, bold), "&1: Bold HTML\tCtrl+1");
}

}  // namespace
}  // namespace quorvane
