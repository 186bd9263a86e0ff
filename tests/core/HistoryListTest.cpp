/*
 * Exercises HistoryList, a most-recent-first list whose capacity is passed with each call. Add
 * moves a text to the front or inserts it there, then trims the list to the capacity. Load reads
 * the numbered values "0", "1", … of a settings section and Save writes them back. Head and
 * ComboEditText supply a combo box's items and its edit text. The storage tests use the real store
 * under the profile "Quorvane ".
 */
#include "core/HistoryList.h"

#include <gtest/gtest.h>

#include "shell/IniSettingsStore.h"

namespace quorvane {
namespace {

constexpr std::string_view kSection = "Target Folder History";

std::vector<std::string> Entries(const HistoryList& history) { return {history.begin(), history.end()}; }

TEST(HistoryList, AddKeepsTheMostRecentFirstWithoutDuplicates) {
    HistoryList history;
    for (const char* text : {"a", "b", "c"}) history.Add(3, text);
    EXPECT_EQ(Entries(history), (std::vector<std::string>{"c", "b", "a"}));

    history.Add(3, "b");  // moves up; a full list drops nothing
    EXPECT_EQ(Entries(history), (std::vector<std::string>{"b", "c", "a"}));
    history.Add(3, "d");  // a new text pushes the oldest out
    EXPECT_EQ(Entries(history), (std::vector<std::string>{"d", "b", "c"}));
    // An empty text is not added: after "" and "D" the list is D, d, b, with no empty entry.
    history.Add(3, "");
    history.Add(3, "D");  // letter case makes a different entry
    EXPECT_EQ(Entries(history), (std::vector<std::string>{"D", "d", "b"}));
    EXPECT_EQ(history.MostRecent(), std::optional<std::string>("D"));
    history.Clear();
    EXPECT_EQ(history.MostRecent(), std::nullopt);
}

TEST(HistoryList, LoadStopsAtTheFirstGapAndDropsLaterDuplicates) {
    IniSettingsStore store("Quorvane ");
    // Keys 0 to 4 are written. Load keeps "A" and "B", skips the repeated "A" and stops at the
    // empty value, so "C" is never read.
    const char* stored[] = {"A", "B", "A", "", "C"};
    for (int i = 0; i < 5; ++i) store.WriteSettingString(kSection, std::to_string(i), stored[i]);
    HistoryList history;
    EXPECT_FALSE(history.IsLoaded());
    history.Load(store, 15, kSection);
    EXPECT_TRUE(history.IsLoaded());
    EXPECT_EQ(Entries(history), (std::vector<std::string>{"A", "B"}));
}

TEST(HistoryList, SaveWritesUpToTheCapacityAndLeavesHigherValues) {
    IniSettingsStore store("Quorvane ");
    HistoryList history;
    // Adding entry 19 down to entry 0 leaves entry 0 first, so Save writes entry i under key i for
    // keys 0 to 19.
    for (int i = 19; i >= 0; --i) history.Add(20, "entry " + std::to_string(i));
    ASSERT_TRUE(history.Save(store, 20, kSection));

    HistoryList smaller;
    smaller.Load(store, 5, kSection);  // nHistoryItems lowered to 5
    EXPECT_EQ(smaller.Count(), 5);
    // Adding "new" to the five loaded entries drops entry 4. Keys 0 to 4 become new and entry 0 to
    // entry 3, while keys 5 to 19 keep the values from the first save.
    smaller.Add(5, "new");
    EXPECT_EQ(smaller.Count(), 5);
    ASSERT_TRUE(smaller.Save(store, 5, kSection));
    EXPECT_EQ(store.ReadSettingString(kSection, "0", ""), "new");
    EXPECT_EQ(store.ReadSettingString(kSection, "4", ""), "entry 3");
    EXPECT_EQ(store.ReadSettingString(kSection, "5", ""), "entry 5");  // stale, left alone
    EXPECT_EQ(store.ReadSettingString(kSection, "19", ""), "entry 19");
}

TEST(HistoryList, AddAfterALargerLoadKeepsTheCapacity) {
    HistoryList history;
    IniSettingsStore store("Quorvane ");
    for (int i = 0; i < 10; ++i) store.WriteSettingString(kSection, std::to_string(i), "e" + std::to_string(i));
    history.Load(store, 10, kSection);
    // Add trims to the capacity given now, 4, not the 10 the list was loaded with.
    history.Add(4, "new");
    EXPECT_EQ(Entries(history), (std::vector<std::string>{"new", "e0", "e1", "e2"}));
}

TEST(HistoryList, ComboContent) {
    HistoryList history;
    // With no entries, neither a missing text nor an empty one yields an edit text. Once the list
    // is filled, both give the most recent entry, and a typed text is kept as typed.
    EXPECT_EQ(history.ComboEditText(std::nullopt), std::nullopt);
    EXPECT_EQ(history.ComboEditText(std::string()), std::nullopt);
    for (const char* text : {"c", "b", "a"}) history.Add(15, text);
    // Head(2) gives the two most recent entries; Head(50) returns only the three that exist.
    EXPECT_EQ(history.Head(2), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(history.Head(50).size(), 3u);
    EXPECT_EQ(history.ComboEditText(std::nullopt), std::optional<std::string>("a"));
    EXPECT_EQ(history.ComboEditText(std::string()), std::optional<std::string>("a"));
    EXPECT_EQ(history.ComboEditText(std::string("typed")), std::optional<std::string>("typed"));
}

}  // namespace
}  // namespace quorvane
