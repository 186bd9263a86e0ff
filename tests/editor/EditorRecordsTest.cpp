// The editor's records and arithmetic: settings with their validation,
// margins in twips and hundredths of millimetres, the print rectangle, the
// RTF reader, the Replace All message and where the dialog moves.
#include <gtest/gtest.h>

#include "editor/EditorSettings.h"
#include "editor/PageGeometry.h"
#include "editor/ReplaceSession.h"
#include "editor/RtfReader.h"
#include "editor/TextControl.h"
#include "shell/IniSettingsStore.h"

using namespace quorvane;

// Loads defaults, changes several values, saves them, and loads into a fresh record to check each
// one survives.
TEST(EditorSettingsRecord, DefaultsValidationAndRoundTrip) {
    IniSettingsStore store{"Quorvane "};
    CharFormat fixed;
    fixed.height = 200;
    fixed.faceName = "Mono";
    EditorSettings settings;
    // The fixed font passed in is the fallback for the character format.
    settings.Load(store, fixed);
    EXPECT_TRUE(settings.bCyclicSearch);
    EXPECT_TRUE(settings.bWordWrap);
    EXPECT_EQ(settings.bTabWidth, 3);
    EXPECT_EQ(settings.nForeColor, -1);
    // Default margins are 310 twips on every side.
    EXPECT_EQ(settings.margins, (PageMargins{310, 310, 310, 310}));
    EXPECT_EQ(settings.charFormat, fixed) << "no stored height: the fixed font at 10 points";

    settings.bSearchBackwards = true;
    settings.bTabWidth = 8;
    settings.margins = PageMargins{100, 200, 300, 400};
    // Only the height changes; the face name is left alone and must come back as "Mono".
    settings.charFormat.height = 240;
    settings.Save(store);
    EditorSettings again;
    again.Load(store, fixed);
    EXPECT_TRUE(again.bSearchBackwards);
    EXPECT_EQ(again.bTabWidth, 8);
    EXPECT_EQ(again.margins, (PageMargins{100, 200, 300, 400}));
    EXPECT_EQ(again.charFormat.height, 240);
    EXPECT_EQ(again.charFormat.faceName, "Mono");
}

// ValidTabWidth keeps value & 31 and maps 0 to 3: 35 & 31 is 3, 36 & 31 is 4, and 32 & 31 is 0, so
// 32 gives 3.
TEST(EditorSettingsRecord, TabWidthKeepsTheLowFiveBitsAndZeroBecomesThree) {
    EXPECT_EQ(EditorSettings::ValidTabWidth(32), 3);
    EXPECT_EQ(EditorSettings::ValidTabWidth(35), 3);
    EXPECT_EQ(EditorSettings::ValidTabWidth(0), 3);
    EXPECT_EQ(EditorSettings::ValidTabWidth(31), 31);
    EXPECT_EQ(EditorSettings::ValidTabWidth(36), 4);
}

// 1440 twips and 2540 hundredths of a millimetre are both one inch, so 310 twips is 310 × 2540 /
// 1440 = 546.8, rounded to 547.
TEST(PageGeometry, MarginConversionsRoundAsMulDiv) {
    EXPECT_EQ(TwipsToHundredthsMm(310), 547);   // 546.8
    EXPECT_EQ(HundredthsMmToTwips(547), 310);   // 310.1
    EXPECT_EQ(TwipsToHundredthsMm(1440), 2540);
    EXPECT_EQ(HundredthsMmToTwips(2540), 1440);
    // Halves round away from zero, as the negative case shows.
    EXPECT_EQ(MulDiv(1, 1, 2), 1);               // a half rounds away from zero
    EXPECT_EQ(MulDiv(-1, 1, 2), -1);
    // A zero divisor gives -1 instead of dividing.
    EXPECT_EQ(MulDiv(5, 5, 0), -1);
}

TEST(PageGeometry, PrintTargetIsThePhysicalPageLessTheMargins) {
    // A4 at 600 dpi: 4961 x 7016 pixels, printable area 100 pixels in.
    TwipsRect target = PrintTargetTwips(4961, 7016, 100, 100, 600, 600, PageMargins{310, 310, 310, 310});
    // Coordinates start at the printable area, so the physical page begins at -240; each 310
    // margin then moves an edge inward.
    EXPECT_EQ(target, (TwipsRect{-240 + 310, -240 + 310, 11906 - 240 - 310, 16838 - 240 - 310}));
}

TEST(RtfReaderTest, KeepsTextAndLooksSkipsTablesAndDecodesEscapes) {
    // The font table, colour table, \* destination and \info group carry no visible text and must
    // add nothing.
    const char* rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier New;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}"
        "{\\*\\generator Writer;}{\\info{\\title Secret}}"
        "\\f0\\fs24 Plain {\\b bold} {\\i\\cf1 red italic}\\par "
        "caf\\'e9 \\u8364? tab\\tab end\\line {\\f1 mono}}";
    std::vector<TextRun> runs = RtfReader::Read(rtf);
    std::string text;
    for (const TextRun& run : runs) text += run.text;
    EXPECT_EQ(text, "Plain bold red italic\ncaf\xC3\xA9 \xE2\x82\xAC tab\tend\nmono");
    ASSERT_GE(runs.size(), 4u);
    EXPECT_FALSE(runs[0].bold);
    // \fs24 is in half points: 12 points, or 240 twips.
    EXPECT_EQ(runs[0].heightTwips, 240);
    EXPECT_EQ(runs[0].faceName, "Arial");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[1].text, "bold");
    // runs[2] is the space between the groups, so the red italic group is runs[3]; \cf1 picks the
    // first colour-table entry, red 255, 0, 0.
    EXPECT_TRUE(runs[3].italic);
    EXPECT_TRUE(runs[3].hasColor);
    EXPECT_EQ(runs[3].color, MakeColorref(255, 0, 0));
    // The last group's \f1 switches to the second font-table entry.
    EXPECT_EQ(runs.back().faceName, "Courier New");
}

TEST(RtfReaderTest, MalformedInputGivesWhatCanBeRead) {
    std::string text;
    // Neither the unclosed groups nor the trailing backslash stop reading: the text found so far
    // is returned.
    for (const TextRun& run : RtfReader::Read("{\\rtf1 unclosed {\\b group\\")) text += run.text;
    EXPECT_EQ(text, "unclosed group");
    // Empty input gives no runs at all, not one empty run.
    EXPECT_TRUE(RtfReader::Read("").empty());
}

TEST(ReplaceAllMessage, SingularAndPlural) {
    // Only the count 1 takes the singular noun; the rest of the sentence stays the same.
    EXPECT_EQ(ReplacedCountText(1), "1 occurence have been replaced.");
    EXPECT_EQ(ReplacedCountText(3), "3 occurences have been replaced.");
}

TEST(ReplaceDialogPlacement, AboveTheMatchWhenItFitsElseBelowElseStays) {
    // The first case places the dialog 20 above the match: 500 - 20 - 200 = 280.
    EXPECT_EQ(DialogTopOffMatch(200, 500, 1000), 500 - 20 - 200);
    // 150 - 20 - 200 would be -70, off the top, so the dialog goes below at 150 + 40 = 190.
    EXPECT_EQ(DialogTopOffMatch(200, 150, 1000), 150 + 40);
    // With 900, below would reach 190 + 900 = 1090, past 1000, so no new top is returned and the
    // dialog stays.
    EXPECT_EQ(DialogTopOffMatch(900, 150, 1000), std::nullopt);
}

TEST(TextLength, CountsUtf16UnitsOfUtf8Text) {
    // Lengths are in UTF-16 units, like the control offsets: a two-byte UTF-8 letter counts 1 and
    // a four-byte character counts 2.
    EXPECT_EQ(TextLengthOf("abc"), 3);
    EXPECT_EQ(TextLengthOf("caf\xC3\xA9"), 4);
    EXPECT_EQ(TextLengthOf("\xF0\x9F\x98\x80"), 2);  // beyond the basic plane: a surrogate pair
}
