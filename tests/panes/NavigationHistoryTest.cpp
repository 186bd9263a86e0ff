// The back/forward list of a pane: remembered focused items, walking without
// new entries, the 30-entry bound, forward entries dropped by a new visit.
#include <gtest/gtest.h>

#include "panes/NavigationHistory.h"

using quorvane::NavigationHistory;

TEST(NavigationHistory, ComingBackToAFolderFocusesTheItemItWasLeftWith) {
    NavigationHistory history;
    EXPECT_EQ(history.Arrive("/a"), std::nullopt);
    history.Leave("/a", "sub");
    EXPECT_EQ(history.Arrive("/a/sub"), std::nullopt);
    history.Leave("/a/sub", "x.txt");
    // Parent of /a/sub: the previous entry, whose remembered item is "sub".
    EXPECT_EQ(history.Arrive("/a"), "sub");
    EXPECT_EQ(history.Count(), 2);
    EXPECT_EQ(history.Cursor(), 0);
    EXPECT_EQ(history.NextPath(), "/a/sub");
    history.Leave("/a", "sub");
    EXPECT_EQ(history.Arrive("/a/sub"), "x.txt");
    EXPECT_EQ(history.Count(), 2) << "walking back and forth makes no new entries";
    EXPECT_EQ(history.EntryAt(0), "/a\nsub");
}

TEST(NavigationHistory, LeavingWithoutFocusForgetsTheOldName) {
    NavigationHistory history;
    history.Arrive("/a");
    history.Leave("/a", "one");
    history.Arrive("/b");
    history.Leave("/b", "");
    EXPECT_EQ(history.Arrive("/a"), "one");
    history.Leave("/a", "");
    EXPECT_EQ(history.EntryAt(0), "/a");
    EXPECT_EQ(history.Arrive("/a"), std::nullopt) << "the same folder again is the current entry";
}

TEST(NavigationHistory, ANewVisitDropsTheForwardEntriesAndTakesTheNameOfAnEarlierVisit) {
    NavigationHistory history;
    for (const char* path : {"/a", "/b", "/c", "/d"}) history.Arrive(path);
    history.Leave("/d", "");
    history.Arrive("/c");
    history.Leave("/c", "");
    history.Arrive("/b");
    history.Leave("/b", "kept");
    history.Arrive("/x");
    EXPECT_EQ(history.Count(), 3);
    EXPECT_EQ(history.NextPath(), std::nullopt);
    EXPECT_EQ(history.PreviousPath(), "/b");
    history.Leave("/x", "");
    history.Arrive("/y");
    history.Leave("/y", "");
    // /b is neither current, previous nor next: a new entry, focused like the earlier visit.
    EXPECT_EQ(history.Arrive("/b"), "kept");
    EXPECT_EQ(history.Count(), 5);
}

TEST(NavigationHistory, HoldsThirtyEntriesAndDropsTheOldest) {
    NavigationHistory history;
    for (int i = 0; i < 31; ++i) history.Arrive("/f" + std::to_string(i));
    EXPECT_EQ(history.Count(), 30);
    EXPECT_EQ(NavigationHistory::PathOf(history.EntryAt(0)), "/f1");
    EXPECT_EQ(history.Cursor(), 29);
}

TEST(NavigationHistory, PathsMatchExactlyAndStaleNeighboursGo) {
    NavigationHistory history;
    history.Arrive("/a");
    history.Arrive("/A");
    EXPECT_EQ(history.Count(), 2) << "names are case-sensitive here";
    history.Arrive("/b");
    history.DropStale("/c");  // not a neighbour: nothing
    EXPECT_EQ(history.Count(), 3);
    history.DropStale("/A");
    EXPECT_EQ(history.Count(), 2);
    EXPECT_EQ(history.PreviousPath(), "/a");
    EXPECT_EQ(history.Cursor(), 1);
}
