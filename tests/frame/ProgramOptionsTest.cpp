// The Program Options rules without a window: the list-view style arithmetic,
// the number and editor-name checks, and what Ok changes.
#include <gtest/gtest.h>

#include "frame/HelpFiles.h"
#include "frame/ProgramOptions.h"

using namespace quorvane;

namespace {

// Each case gives an old style value, the page choices and the style Ok should produce.
struct StyleCase {
    const char* what;
    int old;
    ListStyleChoices choices;
    int expected;
};

}  // namespace

TEST(ProgramOptions, ListStyleArithmetic) {
    const int defaults = 0x4001;  // grid lines and label tips
    // As the cases show, the four choices are single click, grid lines, info tips and full row.
    // Only their bits change. For example, 0xF396 with all four on ORs in 0x848, 0x1, 0x400 and
    // 0x20, which gives 0xFFFF.
    const StyleCase cases[] = {
        {"unchanged choices keep the default", defaults, {false, true, false, false}, defaults},
        {"single click adds exactly 0x848", defaults, {true, true, false, false}, defaults | 0x848},
        {"single click off clears 0x40, 0x8 and 0x800 whoever set them", 0x4000 | 0x848, {}, 0x4000},
        {"track-select alone is cleared too", 0x4008, {}, 0x4000},
        {"grid lines off", defaults, {}, 0x4000},
        {"info tips and full row", 0, {false, false, true, true}, 0x420},
        {"check boxes and the high bits are kept", static_cast<int>(0xABCD0100u) | 0x1, {},
         static_cast<int>(0xABCD0100u)},
        {"other low bits are kept", 0xF396, {true, true, true, true}, 0xFFFF},
    };
    for (const StyleCase& each : cases)
        EXPECT_EQ(ListStyleWithChoices(each.old, each.choices), each.expected) << each.what;
    // Reading 0x4861 back gives single click, grid lines and full row on, and info tips off,
    // because 0x400 is clear.
    EXPECT_EQ(ListStyleChoicesOf(0x4861), (ListStyleChoices{true, true, false, true}));
}

// The range is inclusive and surrounding spaces are ignored. A number too large for an int gets
// the range message, while empty or non-numeric text gets the plain integer message.
TEST(ProgramOptions, NumbersWithinTheirRange) {
    struct Case {
        const char* text;
        int minimum, maximum;
        std::optional<int> value;
        const char* message;
    } cases[] = {
        {"2", 2, 50, 2, ""},
        {"50", 2, 50, 50, ""},
        {" 15 ", 2, 50, 15, ""},
        {"1", 2, 50, std::nullopt, "Please enter an integer between 2 and 50."},
        {"51", 2, 50, std::nullopt, "Please enter an integer between 2 and 50."},
        {"1001", 0, 1000, std::nullopt, "Please enter an integer between 0 and 1000."},
        {"99999999999999999999", 0, 1000, std::nullopt, "Please enter an integer between 0 and 1000."},
        {"0", 0, 1000, 0, ""},
        {"", 0, 1000, std::nullopt, "Please enter an integer."},
        {"12px", 0, 1000, std::nullopt, "Please enter an integer."},
    };
    for (const Case& each : cases) {
        BoundedNumber parsed = ParseBoundedNumber(each.text, each.minimum, each.maximum);
        EXPECT_EQ(parsed.value, each.value) << each.text;
        EXPECT_EQ(parsed.message, each.message) << each.text;
    }
}

TEST(ProgramOptions, ExternalEditorNameAndColumnCap) {
    // The name check ignores whitespace and applies only when the external editor is chosen.
    EXPECT_TRUE(ExternalEditorNameMissing(true, ""));
    EXPECT_TRUE(ExternalEditorNameMissing(true, "   "));
    EXPECT_FALSE(ExternalEditorNameMissing(true, "  vi"));
    EXPECT_FALSE(ExternalEditorNameMissing(false, "")) << "the internal applet needs no name";

    // Widths below 50 become 0, which means no cap. 50 and above are kept as they are.
    EXPECT_EQ(ColumnWidthCap(30), 0);
    EXPECT_EQ(ColumnWidthCap(49), 0);
    EXPECT_EQ(ColumnWidthCap(50), 50);
    EXPECT_EQ(ColumnWidthCap(1000), 1000);
}

TEST(ProgramOptions, WhatOkChanges) {
    OptionsBefore before;
    before.listStyle = 0x4001;
    before.treeOptions = 0x4 | 0x1;  // bit 2 is not on the page
    // The choices are built from the current values, so an Ok with them should change nothing.
    UsabilityChoices same = UsabilityChoicesOf(before.listStyle, 0, false, before.treeOptions);

    OkEffects nothing = EffectsOfOk(before, before.general, same);
    EXPECT_FALSE(nothing.rereadFolders || nothing.refreshDates || nothing.restartMessage ||
                 nothing.flatToolbarsChanged || nothing.listStyleChanged);
    // The tree options are still reported unchanged when nothing changes, including bit 2, which
    // the page does not show.
    EXPECT_EQ(nothing.treeOptions, 0x5);

    UsabilityChoices tiled = same;
    tiled.upDownPanes = true;
    // Changing only the tiling asks for a restart and touches nothing else.
    OkEffects tiling = EffectsOfOk(before, before.general, tiled);
    EXPECT_TRUE(tiling.restartMessage);
    EXPECT_TRUE(tiling.upDownPanes);
    EXPECT_FALSE(tiling.rereadFolders || tiling.refreshDates || tiling.listStyleChanged);

    // Each change below switches on one effect: hidden files trigger a reread, the date choice
    // refreshes the dates, and the flat toolbars flag is reported as changed.
    GeneralSettings after = before.general;
    after.bShowHiddenFiles = !after.bShowHiddenFiles;
    after.eFileDateUzed = 2;
    after.bDrivebarLetters = !after.bDrivebarLetters;
    after.bFlatToolbars = !after.bFlatToolbars;
    UsabilityChoices changed = same;
    changed.list.infoTips = true;
    changed.treeSingleClick = false;
    changed.treeAutoExpand = true;
    changed.treeFocusView = true;
    changed.maxColumnWidth = 30;
    OkEffects all = EffectsOfOk(before, after, changed);
    EXPECT_TRUE(all.rereadFolders && all.refreshDates && all.restartMessage && all.flatToolbarsChanged);
    EXPECT_TRUE(all.listStyleChanged);
    // Turning on info tips adds 0x400 to 0x4001, which gives 0x4401.
    EXPECT_EQ(all.listStyle, 0x4401);
    EXPECT_EQ(all.treeOptions, 0x4 | 0x2 | 0x8) << "bit 2 kept, bit 0 cleared, bits 1 and 3 set";
    // A width of 30 is below 50, so the cap becomes 0.
    EXPECT_EQ(all.maxColumnWidth, 0);
}

TEST(HelpFiles, ProductBuildText) {
    EXPECT_EQ(ProductBuildText("1, 2, 3, 4"), "Product Build: 1.2.3.4");
    EXPECT_EQ(ProductBuildText("0.1.0"), "Product Build: 0.1.0");
    EXPECT_EQ(ProductBuildText(""), "Product Build: [unknown]");
}

TEST(HelpFiles, LookedForBesideTheProgramThenInTheSharedFolder) {
    const std::string program = "/opt/q/bin";
    // The shared folder is the program folder string with "../share/quorvane/help" appended. It is
    // not normalised.
    const std::string shared = "/opt/q/bin/../share/quorvane/help";
    // only builds a predicate that is true for exactly one path.
    auto only = [](std::string present) { return [present](const std::string& path) { return path == present; }; };
    EXPECT_EQ(LocateHelpFile(program, "faq.txt", only(program + "/faq.txt")), program + "/faq.txt");
    EXPECT_EQ(LocateHelpFile(program, "faq.txt", only(shared + "/faq.txt")), shared + "/faq.txt");
    EXPECT_EQ(LocateHelpFile(program, "faq.txt", [](const std::string&) { return true; }), program + "/faq.txt")
        << "the program's own folder first";
    // When neither place has the file, LocateHelpFile still returns the program-folder path, while
    // FindHelpFile returns an empty string.
    EXPECT_EQ(LocateHelpFile(program, "faq.txt", only("")), program + "/faq.txt") << "missing: the viewer says so";
    EXPECT_EQ(FindHelpFile(program, "Quorvane.html", only("")), "");
}
