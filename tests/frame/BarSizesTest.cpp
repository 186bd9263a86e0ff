// The "SizeBar %X" value of resizable bars and the tree bar's stored delay.
#include <gtest/gtest.h>

#include "frame/BarSizes.h"
#include "frame/FrameSettings.h"
#include "shell/IniSettingsStore.h"

using namespace quorvane;

// The identifier is printed in upper-case hexadecimal after "SizeBar ": 59401 is 0xE809 and 59403
// is 0xE80B.
TEST(BarSizesTest, TheValueIsNamedAfterTheIdentifierInUpperCaseHexadecimal) {
    EXPECT_EQ(BarSizesValueName(59401), "SizeBar E809");
    EXPECT_EQ(BarSizesValueName(59403), "SizeBar E80B");
}

// The text holds three (cx, cy) pairs in a row, and each must reach the 20 by 20 minimum. A pair
// that is too small, out of range or missing reads as zeros. Scanning stops at the first
// unreadable number, so every later pair is zero too. Empty text gives a default BarSizes.
TEST(BarSizesTest, EachPairIsKeptOnlyWhenBothNumbersReachTheMinimum) {
    struct Case {
        const char* text;
        BarSizes expected;
    } cases[] = {
        {"200,400,210,500,300,350", {{200, 400}, {210, 500}, {300, 350}}},
        {"200,10,210,500,300,350", {{0, 0}, {210, 500}, {300, 350}}},  // cy below the minimum
        {"200,400,210,500", {{200, 400}, {210, 500}, {0, 0}}},         // floating pair missing
        {"200,400,x,500,300,350", {{200, 400}, {0, 0}, {0, 0}}},       // scanning stops at the bad number
        {"", {}},
        {"-5,400,210,500,99999999999,350", {{0, 0}, {210, 500}, {0, 0}}},
    };
    for (const Case& each : cases) EXPECT_EQ(ParseBarSizes(each.text, {20, 20}), each.expected) << each.text;
}

// The round trip uses a minimum of 1 by 1, so every pair is kept. Numbers and FromNumbers convert
// the same six values in both directions.
TEST(BarSizesTest, FormatsTheSixNumbersInTheStoredOrderAndReadsThemBack) {
    BarSizes sizes{{640, 120}, {180, 500}, {300, 250}};
    EXPECT_EQ(FormatBarSizes(sizes), "640,120,180,500,300,250");
    EXPECT_EQ(ParseBarSizes(FormatBarSizes(sizes), {1, 1}), sizes);
    EXPECT_EQ(BarSizes::FromNumbers(sizes.Numbers()), sizes);
}

// Stored values above 10000 read as 1500, and values below 100 read as 100. The same bound applies
// whether the number goes to BoundedTreeAutoDelay directly or is loaded from the main frame
// section by FrameSettings.
TEST(BarSizesTest, TheTreeDelayIsBoundedAsStored) {
    struct Case {
        int stored, read;
    } cases[] = {{20000, 1500}, {10001, 1500}, {10000, 10000}, {1500, 1500}, {100, 100}, {50, 100}, {-3, 100}};
    for (const Case& each : cases) {
        EXPECT_EQ(BoundedTreeAutoDelay(each.stored), each.read) << each.stored;
        IniSettingsStore store("Quorvane ");
        // Each case writes its number before Load, so the loaded delay reflects that case's stored
        // value.
        store.WriteSettingInt(kMainFrameSection, "msTreeAutoCDDelay", each.stored);
        FrameSettings settings;
        settings.Load(store);
        EXPECT_EQ(settings.msTreeAutoCDDelay, each.read) << each.stored;
    }
}
