// Where the other pane goes when the source pane moves, by whole components.
#include <gtest/gtest.h>

#include "panes/MirrorBrowsing.h"

using quorvane::MirrorBrowsing;

TEST(MirrorBrowsing, TheOtherPaneKeepsTheSameRelativePlace) {
    struct Case {
        const char* from;
        const char* to;
        const char* other;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"/e/a/b", "/e/a/b/sub", "/f/x/b", "/f/x/b/sub"},           // entering a subfolder
        {"/e/a/b/sub", "/e/a", "/f/x/b/sub", "/f/x"},               // two levels up
        {"/e/a/b", "/e/a/z", "/f/x/b", "/f/x/z"},                   // a sibling
        {"/e/a/bbbb", "/e/a/z", "/f/x/b", "/f/x/z"},                // whole components, not characters
        {"/e/a/bc", "/e/a/b", "/f/x/bc", "/f/x/b"},                 // /e/a/b is no ancestor of /e/a/bc
        {"/e/a/b", "/e/a/b/c/d", "/", "/c/d"},                      // from the root down
        {"/e/a/b", "/e", "/f/x", "/"},                              // up to the root
        {"/e/a/b", "/", "/f/x", std::nullopt},                      // more levels than the other pane has
        {"/e/a", "/e/a", "/f/x", std::nullopt},                     // no move
    };
    for (const Case& c : cases)
        EXPECT_EQ(MirrorBrowsing::Follow(c.from, c.to, c.other), c.expected) << c.from << " -> " << c.to;
}

TEST(MirrorBrowsing, SuspensionRestoresTheFlag) {
    MirrorBrowsing mirror;
    mirror.SetOn(true);
    {
        quorvane::MirrorSuspension suspended(mirror);
        EXPECT_FALSE(mirror.IsOn());
    }
    EXPECT_TRUE(mirror.IsOn());
}
