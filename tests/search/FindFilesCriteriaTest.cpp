// The checks of the Find files dialog without its window: which check fails
// first and where the focus goes, the record built when all pass, the
// histories, the roots "Scan all drives" offers, and the values of
// "Find File/Folder Settings".
#include "search/FindFilesCriteria.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "TemporaryHome.h"
#include "TestFiles.h"
#include "search/FindFilesSettings.h"
#include "shell/IniSettingsStore.h"
#include "shell/ShellNamespace.h"

namespace quorvane {
namespace {

using testing_support::CurrentTestRoot;
namespace fs = std::filesystem;

// Passed to the context as today: an empty Until stands for it, so a From of 2026-12-14, one day
// later, fails as later than Until.
constexpr CalendarDate kToday{2026, 12, 13};
// A tick is a ten-millionth of a second, so a day is 24 * 3600 * 10,000,000 = 864,000,000,000
// ticks; ULL keeps the product out of int overflow.
constexpr FileTime kTicksPerDay = 24ULL * 3600 * 10'000'000;

// Builds a date field holding a readable calendar date, as a correctly typed From or Until field
// would.
DateFieldValue Date(int year, int month, int day) { return DateFieldValue::Read({year, month, day}); }

class FindFilesCriteriaTest : public ::testing::Test {
protected:
    // base names *.txt in root, which exists, so it passes every check; each case copies it and
    // breaks one thing.
    void SetUp() override {
        root = CurrentTestRoot() + "/tree";
        fs::create_directories(root + "/a");
        fs::create_directories(root + "/b");
        testing_support::WriteFileBytes(root + "/f.txt", "x");
        base.named = "*.txt";
        base.lookIn = root;
    }
    FindFilesContext Context() const {
        // Every check shares the fixture's now, so expected windows built from it match exactly;
        // "M/d/yy" is the format the date warning quotes, and DateKind::Created is what records
        // report.
        return {parser, root, kToday, now, true, DateKind::Created, "M/d/yy"};
    }
    std::variant<FindRecord, FindFilesFailure> Check(const FindFilesCriteria& criteria) {
        // Passes the histories so that a passing check can record its entries, while failures must
        // leave them empty.
        return CheckFindFilesCriteria(criteria, Context(), &histories);
    }

    std::string root;
    std::unique_ptr<ShellNamespace> shellNamespace = ShellNamespace::CreateDefault();
    DriveFolders drives{std::vector<Mount>{}};
    LocationParser parser{*shellNamespace, drives, CurrentTestRoot()};
    // Captured once when the fixture is built, so the context and the expected windows use one
    // value.
    FileTime now = FileTimeNow();
    FindFilesCriteria base;
    HistoryList lookInHistory, namedHistory, textHistory;
    // The three lists start empty in each test, which the failing-check test relies on.
    FindFilesHistories histories{lookInHistory, namedHistory, textHistory, 10};
};

TEST_F(FindFilesCriteriaTest, TheFirstFailingCheckNamesItsMessageAndField) {
    using Edit = std::function<void(FindFilesCriteria&)>;
    using F = FindFilesField;
    const std::string unconstrained =
        "The search cannot be completely unconstrained.\nYou should at least specify a search pattern.";
    const std::string dateFormat = "Use 'M/d/yy' format for the date";
    // The order of the table pins the order of the checks: Look in comes before dates, a From
    // later than Until comes before empty text, and empty text comes before an unreadable date. An
    // unreadable date keeps its constraint on, so with Named "*" the format message wins over
    // "unconstrained". A date group that sets nothing, Until today alone, a From in 1899, a
    // previous count of 0 and 0 kB all count as no constraint, so Named "*" then fails as
    // unconstrained.
    struct Case {
        const char* what;
        Edit edit;
        std::string message;
        F focus;
    } const cases[] = {
        {"blank look-in", [](auto& c) { c.lookIn = " \t "; }, "The \"Look in\" field should not be empty.", F::LookIn},
        {"commas only", [](auto& c) { c.lookIn = " , ,"; }, "The root folder of the search is invalid", F::LookIn},
        {"a missing entry", [](auto& c) { c.lookIn = "a, missing"; }, "Some folder in the 'Look In' list is invalid", F::LookIn},
        {"a file", [](auto& c) { c.lookIn = "f.txt"; }, "Some folder in the 'Look In' list is invalid", F::LookIn},
        {"a virtual folder", [](auto& c) { c.lookIn = "computer:"; }, "Some folder in the 'Look In' list is invalid", F::LookIn},
        {"a filter", [](auto& c) { c.lookIn = "a/*.txt"; }, "Some folder in the 'Look In' list is invalid", F::LookIn},
        {"look-in before text", [](auto& c) { c.lookIn = ""; c.useText = true; }, "The \"Look in\" field should not be empty.", F::LookIn},
        {"from after until",
         [](auto& c) { c.useDate = true; c.from = Date(2026, 5, 2); c.until = Date(2026, 5, 1); },
         "The 'From' date cannot be later than 'Until' one.", F::UntilDate},
        {"from after today, until empty",
         [](auto& c) { c.useDate = true; c.from = Date(2026, 12, 14); c.until = {}; },
         "The 'From' date cannot be later than 'Until' one.", F::UntilDate},
        {"dates before text",
         [](auto& c) { c.useDate = true; c.from = Date(2026, 5, 2); c.until = Date(2026, 5, 1); c.useText = true; },
         "The 'From' date cannot be later than 'Until' one.", F::UntilDate},
        {"empty text", [](auto& c) { c.useText = true; c.text = ""; }, "Text to be found was not specified", F::Text},
        {"blank Named", [](auto& c) { c.named = "  "; }, unconstrained, F::Named},
        {"star and nothing else", [](auto& c) { c.named = "*"; }, unconstrained, F::Named},
        {"commas as Named", [](auto& c) { c.named = ",,"; }, unconstrained, F::Named},
        {"previous 0 is off", [](auto& c) { c.named = "*"; c.useDate = true; c.dateMethod = DateMethod::DuringPrevious; c.howManyBack = 0; }, unconstrained, F::Named},
        {"between nothing is off", [](auto& c) { c.named = "*"; c.useDate = true; c.from = {}; c.until = {}; }, unconstrained, F::Named},
        {"until today alone is off", [](auto& c) { c.named = "*"; c.useDate = true; c.until = Date(2026, 12, 13); }, unconstrained, F::Named},
        {"year 1899 is no date", [](auto& c) { c.named = "*"; c.useDate = true; c.from = Date(1899, 12, 30); c.until = {}; }, unconstrained, F::Named},
        {"0 kB is off", [](auto& c) { c.named = "*"; c.useSize = true; c.kiloBytes = 0; }, unconstrained, F::Named},
        {"unreadable from", [](auto& c) { c.useDate = true; c.from = DateFieldValue::Unreadable(); }, dateFormat, F::FromDate},
        {"unreadable until", [](auto& c) { c.useDate = true; c.until = DateFieldValue::Unreadable(); }, dateFormat, F::UntilDate},
        {"unreadable date keeps the constraint on",
         [](auto& c) { c.named = "*"; c.useDate = true; c.until = DateFieldValue::Unreadable(); }, dateFormat, F::UntilDate},
        {"text before an unreadable date",
         [](auto& c) { c.useDate = true; c.from = DateFieldValue::Unreadable(); c.useText = true; }, "Text to be found was not specified", F::Text},
    };
    // Each case starts from a fresh copy of base, so the edits of one case never reach the next.
    for (const Case& test : cases) {
        FindFilesCriteria criteria = base;
        test.edit(criteria);
        auto outcome = Check(criteria);
        // get_if gives nullptr when the check returned a FindRecord, and the ASSERT then stops the
        // test, naming the case.
        const auto* failure = std::get_if<FindFilesFailure>(&outcome);
        ASSERT_NE(failure, nullptr) << test.what;
        EXPECT_EQ(failure->message, test.message) << test.what;
        EXPECT_EQ(failure->focus, test.focus) << test.what;
    }
    // Checked once after the loop, so a single failing case that recorded an entry makes this
    // fail.
    EXPECT_TRUE(lookInHistory.Empty() && namedHistory.Empty() && textHistory.Empty()) << "failures record nothing";
}

TEST_F(FindFilesCriteriaTest, UnreadDatesAndUnusedConstraintsDoNotStopASearch) {
    FindFilesCriteria criteria = base;
    criteria.from = DateFieldValue::Unreadable();  // constraint off: never read
    criteria.text = "";                            // likewise
    // 0 kB would count as no constraint, but useSize stays off, so the value is never looked at.
    criteria.kiloBytes = 0;
    ASSERT_TRUE(std::holds_alternative<FindRecord>(Check(criteria)));
}

TEST_F(FindFilesCriteriaTest, TheRecordHoldsTheResolvedFoldersPatternsAndWindows) {
    FindFilesCriteria criteria = base;
    // Leading spaces are trimmed; "note" has no wildcard and is padded to "*note*", while "-old"
    // is kept as typed.
    criteria.named = "  note, -old";
    // One relative entry, which is resolved against root, and one absolute entry with a trailing
    // slash; the record keeps the typed text without its leading spaces and lists both folders
    // without trailing slashes.
    criteria.lookIn = "  a, " + root + "/b/";
    criteria.recursive = false;
    criteria.useSize = true;
    criteria.sizeKind = SizeLimitKind::AtMost;
    criteria.kiloBytes = 5;
    criteria.useText = true;
    criteria.text = "needle";
    // The assertions below read these in order as matchCase, wholeWords, searchNonText.
    criteria.textOptions = {true, false, true};
    auto outcome = Check(criteria);
    ASSERT_TRUE(std::holds_alternative<FindRecord>(outcome));
    const FindRecord& record = std::get<FindRecord>(outcome);
    EXPECT_EQ(record.patterns, (std::vector<std::string>{"*note*", "-old"}));
    EXPECT_EQ(record.lookInText, "a, " + root + "/b/");
    EXPECT_EQ(record.lookInFolders, (std::vector<std::string>{root + "/a", root + "/b"}));
    EXPECT_FALSE(record.recursive);
    EXPECT_EQ(record.dateKind, DateKind::Created);
    EXPECT_FALSE(record.dateWindow);
    ASSERT_TRUE(record.sizeWindow);
    // At most 5 kB gives a window from 0 to 5 * 1024 = 5120 bytes.
    EXPECT_EQ(record.sizeWindow->minimum, 0u);
    EXPECT_EQ(record.sizeWindow->maximum, 5u * 1024);
    ASSERT_TRUE(record.text);
    EXPECT_EQ(record.text->text, "needle");
    EXPECT_TRUE(record.text->options.matchCase && record.text->options.searchNonText);
    EXPECT_FALSE(record.text->options.wholeWords);

    // Each passing check puts the trimmed text of each field first in the matching history.
    EXPECT_EQ(lookInHistory.MostRecent(), "a, " + root + "/b/");
    EXPECT_EQ(namedHistory.MostRecent(), "note, -old");
    EXPECT_EQ(textHistory.MostRecent(), "needle");

    criteria = base;
    criteria.named = "";
    // Size turned on with the defaults of base is the constraint that lets an empty Named through;
    // its window starts at 10 * 1024 bytes.
    criteria.useSize = true;
    auto everyName = Check(criteria);
    ASSERT_TRUE(std::holds_alternative<FindRecord>(everyName));
    EXPECT_TRUE(std::get<FindRecord>(everyName).patterns.empty());
    EXPECT_EQ(std::get<FindRecord>(everyName).sizeWindow->minimum, 10u * 1024);
    EXPECT_EQ(namedHistory.MostRecent(), "*") << "an empty Named is recorded as \"*\"";
}

TEST_F(FindFilesCriteriaTest, DateWindowsFollowTheMethodAndTheFieldsSet) {
    // Two months back give 60 * kTicksPerDay, that is 30 days a month, and three hours give 3 *
    // 864,000,000,000 / 24 = 108,000,000,000 ticks. Between windows come from DateWindowBetween,
    // with an empty From passed as nullopt and an empty Until taken as today. Until today alone
    // yields no window.
    struct Case {
        const char* what;
        DateMethod method;
        DateFieldValue from, until;
        int howManyBack;
        PreviousDateUnit unit;
        std::optional<FindDateWindow> window;
    } const cases[] = {
        {"two months back are 60 days", DateMethod::DuringPrevious, {}, {}, 2, PreviousDateUnit::Months,
         FindDateWindow{now - 60 * kTicksPerDay, now}},
        {"hours back", DateMethod::DuringPrevious, {}, {}, 3, PreviousDateUnit::Hours,
         FindDateWindow{now - 3 * kTicksPerDay / 24, now}},
        {"from alone runs to the end of today", DateMethod::Between, Date(2026, 1, 1), {}, 0, {},
         DateWindowBetween(CalendarDate{2026, 1, 1}, kToday)},
        {"until alone, not today", DateMethod::Between, {}, Date(2026, 3, 4), 0, {},
         DateWindowBetween(std::nullopt, CalendarDate{2026, 3, 4})},
        {"both, the same day", DateMethod::Between, Date(2026, 3, 4), Date(2026, 3, 4), 0, {},
         DateWindowBetween(CalendarDate{2026, 3, 4}, CalendarDate{2026, 3, 4})},
        {"until today alone", DateMethod::Between, {}, Date(2026, 12, 13), 0, {}, std::nullopt},
    };
    for (const Case& test : cases) {
        FindFilesCriteria criteria = base;
        criteria.useDate = true;
        criteria.dateMethod = test.method;
        criteria.from = test.from;
        criteria.until = test.until;
        criteria.howManyBack = test.howManyBack;
        // The unit matters only for DuringPrevious; the Between cases leave it value-initialized.
        criteria.unit = test.unit;
        auto outcome = Check(criteria);
        ASSERT_TRUE(std::holds_alternative<FindRecord>(outcome)) << test.what;
        const auto& window = std::get<FindRecord>(outcome).dateWindow;
        // Presence is compared first, so the bounds are read only when both sides have a window.
        ASSERT_EQ(window.has_value(), test.window.has_value()) << test.what;
        if (!window) continue;
        EXPECT_EQ(window->lower, test.window->lower) << test.what;
        EXPECT_EQ(window->upper, test.window->upper) << test.what;
    }
}

// A name is wrapped in * only when no entry of the list holds * or ?: the wildcard entry in
// "note,*.txt" keeps "note" plain, while "note,-old" pads note. With autoPad off nothing is
// padded.
TEST_F(FindFilesCriteriaTest, PaddingOnlyPlainNamesAndOnlyWhenSwitchedOn) {
    struct Case {
        std::string named;
        bool autoPad;
        std::vector<std::string> patterns;
    } const cases[] = {
        {"note", true, {"*note*"}},
        {"note,-old", true, {"*note*", "-old"}},
        {"note,*.txt", true, {"note", "*.txt"}},
        {"no?e", true, {"no?e"}},
        {"note", false, {"note"}},
    };
    for (const Case& test : cases) {
        FindFilesCriteria criteria = base;
        criteria.named = test.named;
        FindFilesContext context = Context();
        context.autoPad = test.autoPad;
        // Passes no histories; the checks still succeed without them.
        auto outcome = CheckFindFilesCriteria(criteria, context, nullptr);
        ASSERT_TRUE(std::holds_alternative<FindRecord>(outcome)) << test.named;
        EXPECT_EQ(std::get<FindRecord>(outcome).patterns, test.patterns) << test.named;
    }
}

// Only mounts that are neither removable, network nor optical are kept, in the given order, and
// they are joined by commas without spaces: "/" and "/home" give "/,/home", and no mounts give an
// empty string.
TEST(FindFilesDrivesTest, AllDrivesAreTheLocalFixedOnesInOrder) {
    auto drive = [](std::string mountPoint, bool network, bool removable, bool optical) {
        Mount mount;
        mount.mountPoint = std::move(mountPoint);
        mount.network = network;
        mount.removable = removable;
        mount.optical = optical;
        return mount;
    };
    EXPECT_EQ(AllFixedDrivesText({drive("/", false, false, false), drive("/media/stick", false, true, false),
                                  drive("/srv/nfs", true, false, false), drive("/mnt/dvd", false, false, true),
                                  drive("/home", false, false, false)}),
              "/,/home");
    EXPECT_EQ(AllFixedDrivesText({}), "");
}

TEST(FindFilesSettingsTest, ValuesAreBoundedAndWrittenOnlyWhenRead) {
    IniSettingsStore store{"Quorvane "};
    GeneralSettings general;
    // The results window's own values in the same section.
    store.WriteSettingString(kFindFilesSection, "szWindowRect", "1,2,3,4");
    store.WriteSettingString(kFindFilesSection, "szColumnWidths", "9,9");

    auto unread = std::make_shared<FindFilesSettings>();
    unread->options.nkByteSize = 77;
    unread->Save(store, 10);
    // -5 can only come back if the key is absent from the store.
    EXPECT_EQ(store.ReadSettingInt(kFindFilesSection, "nkByteSize", -5), -5) << "never read: never written";

    // field is a pointer to a member, so one loop can check whichever option a case names.
    struct Case {
        const char* name;
        int stored;
        int FindFilesOptions::*field;
        int loaded;
    } const cases[] = {
        {"nPrevDateUnits", 2, &FindFilesOptions::nPrevDateUnits, 2},
        {"nPrevDateUnits", 3, &FindFilesOptions::nPrevDateUnits, 0},
        {"nPrevDateUnits", -1, &FindFilesOptions::nPrevDateUnits, 0},
        {"nDateMethod", 5, &FindFilesOptions::nDateMethod, 1},
        {"nSizeConstraint", -2, &FindFilesOptions::nSizeConstraint, 1},
        {"nDateHowManyBack", 0, &FindFilesOptions::nDateHowManyBack, 0},
        {"nDateHowManyBack", -4, &FindFilesOptions::nDateHowManyBack, 1},
        {"nkByteSize", -1, &FindFilesOptions::nkByteSize, 10},
        {"nkByteSize", 4096, &FindFilesOptions::nkByteSize, 4096},
    };
    // Out-of-range values are replaced by a default rather than clamped: nPrevDateUnits 3 gives 0,
    // not 2, nDateHowManyBack -4 gives 1 and nkByteSize -1 gives 10, while in-range values such as
    // 2, 0 and 4096 are kept.
    for (const Case& test : cases) {
        // Consecutive cases rewrite the same key, so each load sees only the value of its own
        // case.
        store.WriteSettingInt(kFindFilesSection, test.name, test.stored);
        auto settings = std::make_shared<FindFilesSettings>();
        // A fresh object per case, loaded without a save chain.
        FindFilesSettings::LoadOnce(settings, store, general, nullptr);
        EXPECT_EQ(settings->options.*test.field, test.loaded) << test.name << " " << test.stored;
    }

    // bRecursiveFind is not stored at all, so its default, true, is what loads.
    store.WriteSettingInt(kFindFilesSection, "bAutoPadWildcard", 0);
    store.WriteSettingString(kFindFileLookInHistorySection, "0", "/srv");
    SaveChain chain;
    auto read = std::make_shared<FindFilesSettings>();
    // Loading with the chain registers these settings, so SaveAllSettings below writes them.
    FindFilesSettings::LoadOnce(read, store, general, &chain);
    EXPECT_FALSE(read->options.bAutoPadWildcard);
    EXPECT_TRUE(read->options.bRecursiveFind);
    EXPECT_EQ(read->LookInHistory().MostRecent(), "/srv");
    read->options.nkByteSize = 64;
    read->options.bRecursiveFind = false;
    // Adding /home puts it at key "0" and moves /srv to key "1".
    read->LookInHistory().Add(general.nHistoryItems, "/home");
    chain.SaveAllSettings(store, general);
    EXPECT_EQ(store.ReadSettingInt(kFindFilesSection, "nkByteSize", 0), 64);
    EXPECT_EQ(store.ReadSettingInt(kFindFilesSection, "bRecursiveFind", 1), 0);
    EXPECT_EQ(store.ReadSettingString(kFindFileLookInHistorySection, "0", ""), "/home");
    EXPECT_EQ(store.ReadSettingString(kFindFileLookInHistorySection, "1", ""), "/srv");
    // Saving the find options leaves the results window's keys in the same section as they were.
    EXPECT_EQ(store.ReadSettingString(kFindFilesSection, "szWindowRect", ""), "1,2,3,4");
    EXPECT_EQ(store.ReadSettingString(kFindFilesSection, "szColumnWidths", ""), "9,9");
}

}  // namespace
}  // namespace quorvane
