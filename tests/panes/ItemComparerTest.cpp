/*
 * Tests the pane's item ordering. CompareItems ranks two PaneItems under a SortRequest of key,
 * direction, date kind and namespace order. SortItems orders a list with that comparison, and
 * HeaderClickAscending picks the direction for a header click from the list's current order.
 * Folders without a size rank before files, ties fall back to the case-folded name, and Type
 * compares extensions through a per-language ExtensionCollator. A written-out reference comparison
 * and random lists check that sorting agrees with the comparison and stays fixed across shuffles,
 * also for large lists; sort keys also round-trip through stored values and request codes.
 */
#include "panes/ItemComparer.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "core/CaseFolding.h"
#include "panes/ExtensionCollator.h"

namespace quorvane {
namespace {

// One binary gigabyte, 2^30 bytes, so a 5 GB item has a size that does not fit in 32 bits.
constexpr std::uint64_t kGigabyte = 1ull << 30;

class ItemComparerTest : public ::testing::Test {
protected:
    // order comes from the deque's size after the insertion, so the first item made gets order 1.
    PaneItem* File(const std::string& name, std::uint64_t size = 0, FileTime modified = 0) {
        PaneItem& item = items_.emplace_back();
        item.name = name;
        item.size = size;
        // Only the first time slot gets the modified time. The others stay 0.
        item.times = {modified, 0, 0};
        item.order = static_cast<std::uint32_t>(items_.size());
        return &item;
    }
    PaneItem* Folder(const std::string& name, std::uint64_t size = 0) {
        PaneItem* item = File(name, size);
        // A folder is a file item with the Folder attribute added, so it can still carry a size.
        item->attributes |= attr::Folder;
        return item;
    }
    static SortRequest Request(SortKey key, bool ascending = true) {
        SortRequest request;
        request.key = key;
        request.ascending = ascending;
        return request;
    }
    static std::vector<std::string> Names(const std::vector<PaneItem*>& entries) {
        std::vector<std::string> names;
        for (const PaneItem* item : entries) names.push_back(item->name);
        return names;
    }

    // A deque keeps the addresses of earlier items when new ones are added at the end, so the
    // pointers handed out stay valid.
    std::deque<PaneItem> items_;
};

TEST_F(ItemComparerTest, FoldersComeFirstAscendingAndLastDescending) {
    std::vector<PaneItem*> entries{File("a.txt"), Folder("zeta"), File("B.txt"), Folder("Alpha")};
    // Ascending puts folders first, each group by name ignoring case, so Alpha comes before zeta
    // and a.txt before B.txt.
    SortItems(entries, Request(SortKey::Name));
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"Alpha", "zeta", "a.txt", "B.txt"}));
    // Descending reverses the whole order, folders included, so they come last.
    SortItems(entries, Request(SortKey::Name, false));
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"B.txt", "a.txt", "zeta", "Alpha"}));
}

// The pane's comparison written out step by step, so that the sort is checked
// against rules of its own rather than against the comparison it uses.
int ReferenceCompare(const PaneItem& a, const PaneItem& b, const SortRequest& request) {
    // A three-way compare that uses only <, giving -1, 0 or 1.
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    auto countsAsFolder = [&](const PaneItem& item) {
        // Under Size and Date, a folder with a nonzero size ranks as a file.
        bool measured = (request.key == SortKey::Size || request.key == SortKey::Date) && item.size != 0;
        return item.IsFolder() && !measured;
    };
    int result = 0;
    bool folderA = countsAsFolder(a), folderB = countsAsFolder(b);
    if (folderA != folderB) {
        result = folderA ? -1 : 1;
    } else {
        // Type compares extensions through the thread's collator, and Size puts the smallest
        // first. Date swaps the arguments so the newest comes first. Name and the other keys leave
        // 0 for the name tie-break.
        if (request.key == SortKey::Type)
            result = ExtensionCollator::ForThisThread().Compare(ExtensionOf(a.name), ExtensionOf(b.name));
        else if (request.key == SortKey::Size)
            result = sign(a.size, b.size);
        else if (request.key == SortKey::Date)
            result = sign(b.Time(request.dateKind), a.Time(request.dateKind));
        // Any tie falls back to the case-folded name.
        if (result == 0) result = CompareFolded(a.name, b.name);
    }
    // The result is reduced to -1, 0 or 1 before any flip, so a descending request only changes
    // its sign.
    result = result < 0 ? -1 : (result > 0 ? 1 : 0);
    return request.ascending ? result : -result;
}

TEST_F(ItemComparerTest, AMeasuredFolderSortsAmongTheFilesBySizeAndByDate) {
    // A folder with a size (folder statistics, a properties count) counts as a file for both keys.
    struct Case {
        SortKey key;
        bool ascending;
        std::vector<std::string> order;
    } cases[] = {
        {SortKey::Size, true, {"empty", "small", "measured", "large"}},
        {SortKey::Size, false, {"large", "measured", "small", "empty"}},
        {SortKey::Date, true, {"empty", "large", "measured", "small"}},
        {SortKey::Date, false, {"small", "measured", "large", "empty"}},
    };
    // At 3 GB and time 200, the folder is measured: by size it ranks between small and large, and
    // by date it does too.
    PaneItem* measured = Folder("measured", 3 * kGigabyte);
    measured->times[0] = 200;
    PaneItem* empty = Folder("empty");
    empty->times[0] = 50;  // older than every file, yet first as a folder without a size
    // Date ascending puts the newest first: large at 300, measured at 200, small at 100, all after
    // the unsized folder.
    std::vector<PaneItem*> items{File("small", 10, 100), measured, File("large", 5 * kGigabyte, 300), empty};
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(test.key)) + (test.ascending ? " up" : " down"));
        std::vector<PaneItem*> entries = items;
        SortItems(entries, Request(test.key, test.ascending));
        EXPECT_EQ(Names(entries), test.order);
        // Each neighbouring pair must compare strictly less, so no two of these items rank equal
        // under any of the four requests.
        for (std::size_t i = 1; i < entries.size(); ++i)
            EXPECT_LT(CompareItems(*entries[i - 1], *entries[i], Request(test.key, test.ascending)), 0);
    }
}

TEST_F(ItemComparerTest, SizeOrdersSmallestFirstWithNameTieBreak) {
    PaneItem* emptyFolder = Folder("empty");
    PaneItem* measuredFolder = Folder("measured", 3 * kGigabyte);  // counts as a file once it has a size
    std::vector<PaneItem*> entries{File("five", 5 * kGigabyte), File("one", kGigabyte), measuredFolder,
                                   File("b", 10), File("A", 10), emptyFolder};
    SortItems(entries, Request(SortKey::Size));
    // empty leads as an unsized folder. A and b tie at 10 bytes and fall back to the name, and the
    // 3 GB folder sits between the 1 GB and 5 GB files.
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"empty", "A", "b", "one", "measured", "five"}));
    SortItems(entries, Request(SortKey::Size, false));
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"five", "measured", "one", "b", "A", "empty"}));
    // A folder of size 0 still goes first by Name and Type, where sizes do not count.
    EXPECT_LT(CompareItems(*measuredFolder, *File("a"), Request(SortKey::Name)), 0);
}

TEST_F(ItemComparerTest, DateOrdersNewestFirstByTheChosenTime) {
    PaneItem* old = File("old", 0, 100);
    PaneItem* recent = File("recent", 0, 200);
    // The accessed time of old is newer than that of recent, so switching the date kind flips
    // their order.
    old->times[static_cast<int>(DateKind::Accessed)] = 900;
    SortRequest request = Request(SortKey::Date);
    EXPECT_LT(CompareItems(*recent, *old, request), 0);
    request.dateKind = DateKind::Accessed;
    EXPECT_GT(CompareItems(*recent, *old, request), 0);
    // Equal times fall back to the name, ignoring case.
    EXPECT_LT(CompareItems(*File("a", 0, 5), *File("B", 0, 5), request), 0);  // equal times: by name
}

TEST_F(ItemComparerTest, NamesEqualButForCaseRankEqual) {
    EXPECT_EQ(CompareItems(*File("Readme"), *File("README"), Request(SortKey::Name)), 0);
    // Equal sizes and names differing only in case tie in either direction, since negating 0 still
    // gives 0.
    EXPECT_EQ(CompareItems(*File("Readme", 4), *File("README", 4), Request(SortKey::Size, false)), 0);
    EXPECT_GT(CompareItems(*File("\xC3\xA9t\xC3\xA9"), *File("\xC3\x89TZ"), Request(SortKey::Name)), 0);  // by character value: "é" after "z"
}

TEST_F(ItemComparerTest, TypeOrdersByExtensionThenName) {
    std::vector<PaneItem*> entries{File("z.TXT"), File("b.cpp"), File("noext"), File("a.txt"), File("c.Cpp"),
                                   File("archive.tar.gz")};
    SortItems(entries, Request(SortKey::Type));
    // No extension sorts first, then cpp, gz and txt. Within one extension the name decides, and
    // letter case is ignored in both.
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"noext", "b.cpp", "c.Cpp", "archive.tar.gz", "a.txt", "z.TXT"}));
    // The same name with extensions differing only in case compares equal.
    EXPECT_EQ(CompareItems(*File("x.TXT"), *File("x.txt"), Request(SortKey::Type)), 0);
}

TEST(ExtensionCollator, FollowsTheLanguageAndIgnoresCase) {
    // A collator for a language tag. Its Key values must order the same way as Compare.
    ExtensionCollator german("de");
    EXPECT_LT(german.Compare("\xC3\xA4", "b"), 0);  // "ä" between "a" and "b", not after "z"
    EXPECT_EQ(german.Compare("TXT", "txt"), 0);
    EXPECT_NE(german.Compare("e", "\xC3\xA9"), 0);  // accents still count
    ExtensionCollator posix("en_US_POSIX");
    EXPECT_EQ(posix.Compare("CPP", "cpp"), 0);
    EXPECT_EQ(german.Key("TXT"), german.Key("txt"));
    EXPECT_LT(german.Key("\xC3\xA4"), german.Key("b"));
    // Only the part after the last dot is the extension. A name without a dot has none, and a name
    // with only a leading dot has the rest of the name as its extension.
    EXPECT_EQ(ExtensionOf("a.tar.gz"), "gz");
    EXPECT_EQ(ExtensionOf("Makefile"), "");
    EXPECT_EQ(ExtensionOf(".bashrc"), "bashrc");
}

TEST_F(ItemComparerTest, SpecialFoldersKeepTheNamespaceOrder) {
    std::vector<PaneItem*> entries{File("Home"), Folder("Trash"), File("Computer")};
    // With namespaceOrder set, the order field decides regardless of key or direction: Computer 1,
    // Home 2, Trash 3.
    entries[0]->order = 2;
    entries[1]->order = 3;
    entries[2]->order = 1;
    for (SortKey key : {SortKey::Name, SortKey::Size, SortKey::Type}) {
        for (bool ascending : {true, false}) {
            SortRequest request = Request(key, ascending);
            request.namespaceOrder = true;
            std::vector<PaneItem*> sorted = entries;
            SortItems(sorted, request);
            EXPECT_EQ(Names(sorted), (std::vector<std::string>{"Computer", "Home", "Trash"}));
            EXPECT_LT(CompareItems(*entries[2], *entries[1], request), 0);
        }
    }
}

TEST_F(ItemComparerTest, UnsortedAndShortListsStayAsTheyAre) {
    std::vector<PaneItem*> entries{File("b"), File("a")};
    // Unsorted leaves the list as given.
    SortItems(entries, Request(SortKey::Unsorted));
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"b", "a"}));
}

TEST_F(ItemComparerTest, SortingAgreesWithComparisonForEveryKeyAndDirection) {
    // The stems mix letter case, non-ASCII bytes, punctuation and digits, and the extensions vary
    // in case, so many names compare equal once folded.
    const std::vector<std::string> stems{"a", "A", "b", "\xC3\xA9", "\xC3\x89", "\xFF", "z", "_", "Z9"};
    const std::vector<std::string> extensions{"", ".txt", ".TXT", ".cpp", ".\xC3\xA4", ".b"};
    // A fixed seed gives the same 400 items on every run.
    std::mt19937 random(3);
    std::vector<PaneItem*> entries;
    for (int i = 0; i < 400; ++i) {
        std::string name = stems[random() % stems.size()] + stems[random() % stems.size()] + extensions[random() % extensions.size()];
        // Folder sizes come out as 0, 1 or 2, so both unsized and measured folders appear. Times
        // from 0 to 2 make many date ties.
        PaneItem* item = (random() % 4 == 0) ? Folder(name, random() % 2 ? 0 : random() % 3) : File(name, random() % 4);
        item->times[0] = random() % 3;
        entries.push_back(item);
    }
    for (SortKey key : {SortKey::Name, SortKey::Type, SortKey::Size, SortKey::Date, SortKey::Folder}) {
        for (bool ascending : {true, false}) {
            const SortRequest request = Request(key, ascending);
            std::vector<PaneItem*> sorted = entries;
            std::shuffle(sorted.begin(), sorted.end(), random);
            SortItems(sorted, request);
            for (std::size_t i = 1; i < sorted.size(); ++i) {
                const PaneItem& before = *sorted[i - 1];
                const PaneItem& after = *sorted[i];
                // Each pair is checked against the written-out rules and against CompareItems
                // itself, so a fault in either shows.
                ASSERT_LE(ReferenceCompare(before, after, request), 0)
                    << static_cast<int>(key) << (ascending ? " up: " : " down: ") << before.name << " / " << after.name;
                ASSERT_LE(CompareItems(before, after, request), 0)
                    << static_cast<int>(key) << (ascending ? " up: " : " down: ") << before.name << " / " << after.name;
            }
            // Sorting another shuffle must give exactly the same pointers, so items that compare
            // equal still land in one fixed order whatever the input order.
            std::vector<PaneItem*> again = sorted;
            std::shuffle(again.begin(), again.end(), random);
            SortItems(again, request);
            EXPECT_EQ(again, sorted) << "sorting again reshuffled equal items";
        }
    }
}

TEST_F(ItemComparerTest, LargeListsSortedInHalvesComeOutWhole) {
    std::mt19937 random(11);
    std::vector<PaneItem*> entries;
    for (int i = 0; i < 80000; ++i) {  // the files alone are past the size sorted in halves
        // Names draw from up to 60000 numbers with .TXT or .txt, so many names tie. On average one
        // item in ten is a folder.
        std::string name = "n" + std::to_string(random() % 60000) + (random() % 2 ? ".TXT" : ".txt");
        entries.push_back(random() % 10 == 0 ? Folder(name) : File(name, random() % 50));
    }
    for (SortKey key : {SortKey::Name, SortKey::Type, SortKey::Size}) {
        for (bool ascending : {true, false}) {
            const SortRequest request = Request(key, ascending);
            std::vector<PaneItem*> sorted = entries;
            SortItems(sorted, request);
            std::vector<PaneItem*> sameItems = sorted;
            // Sorting the pointers by address on both sides compares the two lists as multisets.
            std::sort(sameItems.begin(), sameItems.end());
            std::vector<PaneItem*> original = entries;
            std::sort(original.begin(), original.end());
            ASSERT_EQ(sameItems, original) << "items lost or repeated";
            for (std::size_t i = 1; i < sorted.size(); ++i)
                ASSERT_LE(CompareItems(*sorted[i - 1], *sorted[i], request), 0) << i;
        }
    }
}

TEST_F(ItemComparerTest, HeaderClickSortsAscendingUnlessTheListAlreadyIs) {
    PaneItem* a = File("a");
    PaneItem* b = File("b");
    PaneItem* sameAsA = File("A");
    const SortRequest byName = Request(SortKey::Name, false);  // the stored direction does not matter
    // The list is already ascending, so a click asks for descending and the answer is false.
    EXPECT_EQ(HeaderClickAscending({a, b}, byName), std::optional<bool>(false));
    EXPECT_EQ(HeaderClickAscending({b, a}, byName), std::optional<bool>(true));
    EXPECT_EQ(HeaderClickAscending({a, sameAsA, b}, byName), std::optional<bool>(false));  // looks past equal entries
    // Only equal entries, or a single item, imply no direction, so the answer is nullopt.
    EXPECT_EQ(HeaderClickAscending({a, sameAsA}, byName), std::nullopt);
    EXPECT_EQ(HeaderClickAscending({a}, byName), std::nullopt);

    // Clicking Name twice: ascending, then descending.
    std::vector<PaneItem*> entries{File("c"), b, a};
    // c, b, a is descending, so the first click asks for ascending.
    std::optional<bool> first = HeaderClickAscending(entries, byName);
    ASSERT_EQ(first, std::optional<bool>(true));
    SortItems(entries, Request(SortKey::Name, *first));
    EXPECT_EQ(HeaderClickAscending(entries, byName), std::optional<bool>(false));
}

TEST(SortKey, StoredValuesAndRequestCodes) {
    EXPECT_EQ(SortKeyFromSetting(32776), SortKey::Unsorted);
    EXPECT_EQ(SortKeyFromSetting(32781), SortKey::Folder);
    EXPECT_EQ(SortKeyFromSetting(32775), SortKey::Type);
    // Two different stored values both map to Type.
    EXPECT_EQ(SortKeyFromSetting(32782), SortKey::Type);
    SortRequest request;
    request.key = SortKey::Size;
    // Ascending sets the top bit 0x80000000 over the key's stored value, while descending leaves
    // the value alone.
    EXPECT_EQ(request.Code(), 0x80000000u | 32779u);
    request.ascending = false;
    EXPECT_EQ(request.Code(), 32779u);
    // FromCode reads the top bit back as the direction and the low bits as the key.
    const SortRequest decoded = SortRequest::FromCode(0x80000000u | 32777u);
    EXPECT_EQ(decoded.key, SortKey::Name);
    EXPECT_TRUE(decoded.ascending);
}

}  // namespace
}  // namespace quorvane
