/*
 * Checks how FilterMemory works. It sets a pane's VisualFilter and keeps a history with the newest
 * entry first. It holds one last filter shared by all panes and toggles between everything and
 * that filter. It saves the history only after the history was loaded.
 */
#include "panes/FilterMemory.h"

#include <gtest/gtest.h>

#include "ScriptedUserPort.h"
#include "shell/IniSettingsStore.h"

namespace quorvane {
namespace {

std::vector<std::string> Entries(const HistoryList& history) { return {history.begin(), history.end()}; }

TEST(FilterMemory, SetFilterKeepsTheHistoryAndTheLastFilter) {
    FilterMemory memory;
    VisualFilter pane;
    // Spaces around each comma-separated pattern are trimmed before the text is stored.
    EXPECT_TRUE(memory.SetFilter(pane, " *.log , *.ini"));
    EXPECT_EQ(pane.Text(), "*.log,*.ini");
    EXPECT_EQ(memory.LastFilter(), "*.log,*.ini");

    // The everything pattern enters the history at the front but does not replace the last filter.
    EXPECT_TRUE(memory.SetFilter(pane, "*"));
    EXPECT_EQ(memory.LastFilter(), "*.log,*.ini");  // "*" is never the last filter
    EXPECT_EQ(Entries(memory.History()), (std::vector<std::string>{"*", "*.log,*.ini"}));

    // Only separators and blanks make no pattern, so the call fails and the pane keeps its filter.
    EXPECT_FALSE(memory.SetFilter(pane, " , "));
    EXPECT_EQ(pane.Text(), "*");  // unchanged on failure
}

TEST(FilterMemory, SameTextInOtherLetterCaseChangesNothing) {
    FilterMemory memory;
    VisualFilter pane;
    ASSERT_TRUE(memory.SetFilter(pane, "*.cpp"));
    // Text equal but for letter case counts as success, yet it keeps the old spelling and adds no
    // second history entry.
    EXPECT_TRUE(memory.SetFilter(pane, "*.CPP"));
    EXPECT_EQ(pane.Text(), "*.cpp");
    EXPECT_EQ(memory.History().Count(), 1);
}

TEST(FilterMemory, QuickToggleSwitchesBetweenEverythingAndTheLastFilter) {
    FilterMemory memory;
    testing_support::ScriptedUserPort port;
    VisualFilter first, second;

    // With no last filter the toggle fails and tells the user once, as a plain message rather than
    // an alert.
    EXPECT_FALSE(memory.QuickToggle(first, port));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, "No visual filter has been defined earlier.");
    EXPECT_FALSE(port.messages[0].alert);

    ASSERT_TRUE(memory.SetFilter(first, "*.h"));
    EXPECT_TRUE(memory.QuickToggle(first, port));
    EXPECT_TRUE(first.IsEverything());
    EXPECT_TRUE(memory.QuickToggle(first, port));
    EXPECT_EQ(first.Text(), "*.h");
    // The last filter is shared: the other pane takes it too.
    EXPECT_TRUE(memory.QuickToggle(second, port));
    EXPECT_EQ(second.Text(), "*.h");
    // Successful toggles post nothing, so the count stays at the one message from the start.
    EXPECT_EQ(port.messages.size(), 1u);
}

TEST(FilterMemory, HistoryIsSavedOnlyWhenItWasLoaded) {
    IniSettingsStore store("Quorvane ");
    FilterMemory unloaded(15);
    VisualFilter pane;
    unloaded.SetFilter(pane, "*.txt");
    // Saving a history that was never loaded reports success yet writes nothing, so key 0 stays
    // empty.
    EXPECT_TRUE(unloaded.SaveHistory(store));
    EXPECT_EQ(store.ReadSettingString("Visual Filter History", "0", ""), "");

    FilterMemory memory(15);
    memory.LoadHistory(store);
    memory.SetFilter(pane, "*.md");
    memory.SetFilter(pane, "*.txt");
    EXPECT_TRUE(memory.SaveHistory(store));
    // Newest first: the later *.txt is at key 0 and the earlier *.md at key 1.
    EXPECT_EQ(store.ReadSettingString("Visual Filter History", "0", ""), "*.txt");
    EXPECT_EQ(store.ReadSettingString("Visual Filter History", "1", ""), "*.md");
}

}  // namespace
}  // namespace quorvane
