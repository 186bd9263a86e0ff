/*
 * Checks how entries of one pane are marked against the items of the other pane, and how two
 * files' contents are compared. MakeItem and ItemList build PaneItem lists. PanePair passes one
 * list to MarkAgainst together with a name lookup into the other list, and the tests compare the
 * flags it returns. Time tolerance is tested directly through TimesCountAsEqual. CompareContents
 * runs on in-memory byte sources to reach each of its verdicts, including a cancel raised through
 * its callback.
 */
#include "search/ContentComparison.h"
#include "search/PaneComparison.h"

#include <gtest/gtest.h>

#include "MemoryByteSource.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace quorvane {
namespace {

// FileTime counts 100 ns units, so one second is ten million of them, and every test offsets the
// fixed base time by whole seconds.
constexpr FileTime kSecond = 10'000'000;
constexpr FileTime kNoon = FileTimeFromUnix(1'700'000'000, 0);

// Only the Modified slot of times is set, and the size defaults to 10, so two items differ in size
// only when a test passes a size.
PaneItem MakeItem(std::string name, FileTime modified, std::uint64_t size = 10, bool folder = false) {
    PaneItem item;
    item.name = std::move(name);
    item.size = size;
    item.times[static_cast<int>(DateKind::Modified)] = modified;
    if (folder) item.attributes |= attr::Folder;
    return item;
}

// PaneItem holds a unique_ptr: no initializer lists.
template <class... Items>
std::vector<PaneItem> ItemList(Items&&... items) {
    std::vector<PaneItem> list;
    (list.push_back(std::forward<Items>(items)), ...);
    return list;
}

// One pane's entries and the other pane's items by name.
struct PanePair {
    std::vector<PaneItem> mine, theirs;

    // Returns one flag per entry of mine, in the same order. The lookup matches names exactly and
    // case-sensitively, and a name repeated in theirs resolves to its last item. std::less<> lets
    // find take the string_view without building a std::string.
    std::vector<bool> Mark(ComparisonMode mode, bool selectIncFolders = false) {
        std::vector<PaneItem*> entries;
        for (PaneItem& item : mine) entries.push_back(&item);
        std::map<std::string, const PaneItem*, std::less<>> byName;
        for (const PaneItem& item : theirs) byName[item.name] = &item;
        MarkingRules rules;
        rules.mode = mode;
        rules.selectIncFolders = selectIncFolders;
        return MarkAgainst(
            entries,
            [&](std::string_view name) -> const PaneItem* {
                const auto found = byName.find(name);
                return found == byName.end() ? nullptr : found->second;
            },
            rules);
    }
};

// The table shows a tolerance of at least 2.5 s but under 3 s in either direction. With an archive
// on one side, a lag of 58 s is still equal only when the archive side's time is the older one; 59
// s is not.
TEST(PaneComparison, TimesWithinTwoSecondsAndArchiveLagCountAsEqual) {
    struct Case {
        std::int64_t thisMinusOther;  // in 100 ns
        ArchiveSide archive;
        bool equal;
    };
    const std::int64_t s = kSecond;
    const Case cases[] = {
        {0, ArchiveSide::Neither, true},
        {2 * s + s / 2, ArchiveSide::Neither, true},
        {-2 * s - s / 2, ArchiveSide::Neither, true},
        {3 * s, ArchiveSide::Neither, false},
        {-3 * s, ArchiveSide::Neither, false},
        {58 * s, ArchiveSide::Other, true},
        {59 * s, ArchiveSide::Other, false},
        {-58 * s, ArchiveSide::Other, false},
        {-58 * s, ArchiveSide::This, true},
        {58 * s, ArchiveSide::This, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimesCountAsEqual(kNoon + c.thisMinusOther, kNoon, c.archive), c.equal)
            << c.thisMinusOther / s << " s, archive side " << static_cast<int>(c.archive);
    }
}

TEST(PaneComparison, SynchronizeSelectsNewerAndMissingLocateSelectsSameSizedSame) {
    PanePair pair;
    pair.mine = ItemList(MakeItem("same", kNoon), MakeItem("newer by 1 s", kNoon + kSecond),
                         MakeItem("newer by 3 s", kNoon + 3 * kSecond), MakeItem("older", kNoon - 3 * kSecond),
                         MakeItem("only here", kNoon), MakeItem("other size", kNoon, 99), MakeItem("Case", kNoon));
    pair.theirs = ItemList(MakeItem("same", kNoon), MakeItem("newer by 1 s", kNoon), MakeItem("newer by 3 s", kNoon),
                           MakeItem("older", kNoon), MakeItem("other size", kNoon), MakeItem("case", kNoon));
    // Differing selects the entry 3 s newer, the one only here, and "Case", whose lowercase twin
    // fails the case-sensitive lookup. The entry 1 s newer is within tolerance, and the older and
    // differently sized entries stay unselected.
    EXPECT_EQ(pair.Mark(ComparisonMode::Differing), (std::vector<bool>{false, false, true, false, true, false, true}));
    // Identical selects only same-sized items whose times count as equal: "same" and "newer by 1
    // s".
    EXPECT_EQ(pair.Mark(ComparisonMode::Identical), (std::vector<bool>{true, true, false, false, false, false, false}));
}

TEST(PaneComparison, FoldersAreSelectedOnlyWithASizeOrWhenAsked) {
    PanePair pair;
    pair.mine = ItemList(MakeItem("folder only here", kNoon, 0, true), MakeItem("folder vs file", kNoon, 0, true),
                         MakeItem("counted folder", kNoon + 9 * kSecond, 4096, true));
    pair.theirs =
        ItemList(MakeItem("folder vs file", kNoon + 60 * kSecond), MakeItem("counted folder", kNoon, 4096, true));
    // Without selectIncFolders, a folder is selected only when it has a size, like the 4096-byte
    // folder 9 s newer. Size-0 folders, whether missing opposite or facing a file, need the flag.
    EXPECT_EQ(pair.Mark(ComparisonMode::Differing), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(pair.Mark(ComparisonMode::Differing, true), (std::vector<bool>{true, true, true}));
}

using testing_support::MemoryByteSource;

TEST(ContentComparison, StopsAtTheFirstDifferenceAReadErrorOrCancel) {
    const std::string data(100000, 'd');
    std::string lastByteDiffers = data;
    lastByteDiffers.back() = 'e';
    struct Case {
        std::string second;
        std::size_t secondAvailable;
        ContentVerdict verdict;
    };
    const Case cases[] = {
        {data, data.size(), ContentVerdict::Same},
        {lastByteDiffers, data.size(), ContentVerdict::Differs},
        {data, 40000, ContentVerdict::ReadError},  // shrank while compared
    };
    for (const Case& c : cases) {
        MemoryByteSource first(data, data.size()), second(c.second, c.secondAvailable);
        EXPECT_EQ(CompareContents(first, second, data.size(), {}), c.verdict);
    }
    MemoryByteSource first(data, data.size()), second(data, data.size());
    int blocks = 0;
    // The callback returns true on its second call, which must surface as Cancelled even though
    // both sources hold the same bytes.
    EXPECT_EQ(CompareContents(first, second, data.size(), [&] { return ++blocks == 2; }), ContentVerdict::Cancelled);
}

}  // namespace
}  // namespace quorvane
