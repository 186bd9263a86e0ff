// The thumbnail bar's rules: the stored size limit, which items qualify, where
// the picture is drawn, the refusals of "Copy preview", and stale results.
#include <gtest/gtest.h>

#include "frame/FrameSettings.h"
#include "frame/ThumbPreviewRules.h"
#include "shell/IniSettingsStore.h"

using namespace quorvane;

TEST(ThumbPreviewRules, SizeLimitBelowOneHundredBecomesTheDefaultAndIsWrittenBack) {
    struct Case {
        std::optional<int> stored;
        int loaded;
    };
    const Case cases[] = {{std::nullopt, 1000000}, {50, 1000000}, {0, 1000000}, {99, 1000000},
                          {-5, 1000000},          {100, 100},     {5000000, 5000000}};
    for (const Case& c : cases) {
        IniSettingsStore store("Quorvane ");
        if (c.stored) store.WriteSettingInt(kMainFrameSection, "nMaxFileSizeThumb", *c.stored);
        EXPECT_EQ(LoadMaxFileSizeThumb(store), c.loaded) << c.stored.value_or(-1);
        // Written back at once, so a later start (or another instance) reads the valid value.
        EXPECT_EQ(IniSettingsStore("Quorvane ").ReadSettingInt(kMainFrameSection, "nMaxFileSizeThumb", -1), c.loaded);
    }
}

TEST(ThumbPreviewRules, OnlyNonEmptyFileSystemFilesWithinTheLimitQualify) {
    struct Case {
        PreviewCandidate item;
        std::uint64_t limit;
        bool qualifies;
    };
    const std::uint64_t big = 5'000'000'000ull;  // beyond 32 bits
    const Case cases[] = {
        {{true, false, true, 10}, 1000000, true},
        {{true, false, true, 1000000}, 1000000, true},
        {{true, false, true, 1000001}, 1000000, false},
        {{true, false, true, 0}, 1000000, false},       // empty file
        {{true, true, true, 10}, 1000000, false},       // folder
        {{true, false, false, 10}, 1000000, false},     // not a file-system item
        {{false, false, true, 10}, 1000000, false},     // gone
        {{true, false, true, big}, 0, true},            // 0: no limit
        {{true, false, true, big}, big - 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewQualifies(c.item, c.limit), c.qualifies) << c.item.size << " limit " << c.limit;
}

TEST(ThumbPreviewRules, LargerPicturesFitKeepingTheirAspectAndAllAreCentred) {
    struct Case {
        int imageWidth, imageHeight, clientWidth, clientHeight;
        PreviewPlacement placed;
    };
    const Case cases[] = {
        {400, 100, 200, 200, {0, 75, 200, 50}},    // wide: the width fills, centred vertically
        {50, 50, 200, 200, {75, 75, 50, 50}},      // smaller: own size, centred
        {100, 400, 200, 200, {75, 0, 50, 200}},    // tall: the height fills
        {200, 200, 200, 200, {0, 0, 200, 200}},    // exactly fits
        {300, 300, 200, 100, {50, 0, 100, 100}},   // square into a wide area
        {201, 10, 200, 200, {0, 95, 200, 9}},      // one pixel too wide; heights truncate
        {60, 40, 51, 200, {0, 83, 51, 34}},        // 51 / 1.5 = 34
        {10, 10, 5, 5, {0, 0, 5, 5}},
        {7, 3, 10, 10, {1, 3, 7, 3}},              // integer halving of the spare room
    };
    for (const Case& c : cases) {
        PreviewPlacement placed = PlacePreview(c.imageWidth, c.imageHeight, c.clientWidth, c.clientHeight);
        EXPECT_EQ(std::tuple(placed.x, placed.y, placed.width, placed.height),
                  std::tuple(c.placed.x, c.placed.y, c.placed.width, c.placed.height))
            << c.imageWidth << "x" << c.imageHeight << " in " << c.clientWidth << "x" << c.clientHeight;
    }
}

TEST(ThumbPreviewRules, CopyPreviewRefusesInTheOrderOfItsChecks) {
    EXPECT_EQ(CopyPreviewRefusal(false, true, true), "This OS doesn't seem to support thumbnails");
    EXPECT_EQ(CopyPreviewRefusal(true, false, true), "Please select the thumbnail bar from View | Toolbars menu");
    EXPECT_EQ(CopyPreviewRefusal(true, true, false), "This item doesn't have a preview");
    EXPECT_EQ(CopyPreviewRefusal(true, true, true), std::nullopt);
}

TEST(ThumbPreviewRules, OnlyTheNewestUnforgottenRequestIsCurrent) {
    PreviewRequests requests;
    EXPECT_FALSE(requests.IsCurrent(0));
    std::uint64_t first = requests.Start();
    std::uint64_t second = requests.Start();
    EXPECT_FALSE(requests.IsCurrent(first));
    EXPECT_TRUE(requests.IsCurrent(second));
    requests.Forget();
    EXPECT_FALSE(requests.IsCurrent(second));
    EXPECT_NE(requests.Start(), second);
}
