// The rows of a results window as plain logic: hits becoming items, the
// folder order and the panes' orders, removal, header clicks, and the
// listing of Print list.
#include <gtest/gtest.h>

#include "fileops/SelectionListing.h"
#include "search/FoundItems.h"

using namespace quorvane;

namespace {

using Texts = std::vector<std::string>;

// Drives FoundItems with FindHit records: appending hits, sorting by folder or by the panes' keys,
// removing rows by index, choosing the direction of a header click, and producing the Print list
// text. Sample gives six hits spread over folders that differ only in case ("/r/b" and "/r/B"),
// with one folder entry, so the ordering rules can be told apart. Hit sets the first of each hit's
// three times to 1000 plus its size.
FindHit Hit(const std::string& folder, const std::string& name, std::uint64_t size = 0, bool isFolder = false) {
    FindHit hit;
    hit.folder = folder;
    hit.name = name;
    hit.size = size;
    hit.isFolder = isFolder;
    hit.times = {FileTime(1000 + size), 0, 0};
    return hit;
}

// Path joins folder and name: "/" with "top" gives "/top", not "//top", as the expected lists
// show.
Texts Paths(const FoundItems& items) {
    Texts paths;
    for (int row = 0; row < items.Count(); ++row) paths.push_back(items.At(row).Path());
    return paths;
}

// The appended order gives each hit its order value from 0 to 5. The third hit, "Sub", is the only
// folder.
FoundItems Sample() {
    FoundItems items;
    std::vector<FindHit> hits;
    hits.push_back(Hit("/r/b", "z.txt", 5));
    hits.push_back(Hit("/r/B", "a.txt", 50));
    hits.push_back(Hit("/r", "Sub", 0, true));
    hits.push_back(Hit("/r/a", "Y.txt", 500));
    hits.push_back(Hit("/r/a", "x.txt", 1));
    hits.push_back(Hit("/", "top", 7));
    items.Append(std::move(hits));
    return items;
}

SortRequest By(SortKey key, bool ascending) {
    SortRequest request;
    request.key = key;
    request.ascending = ascending;
    return request;
}

TEST(FoundItemsTest, SortsByFolderCaseInsensitivelyThenNameOrByThePanesComparator) {
    struct Case {
        SortKey key;
        bool ascending;
        Texts expected;
    };
    const Case cases[] = {
        // Folder: "/", "/r", "/r/a", then "/r/b" and "/r/B" (equal folded) by name.
        {SortKey::Folder, true, {"/top", "/r/Sub", "/r/a/x.txt", "/r/a/Y.txt", "/r/B/a.txt", "/r/b/z.txt"}},
        {SortKey::Folder, false, {"/r/b/z.txt", "/r/B/a.txt", "/r/a/Y.txt", "/r/a/x.txt", "/r/Sub", "/top"}},
        // The others: folders first, then the key.
        {SortKey::Name, true, {"/r/Sub", "/r/B/a.txt", "/top", "/r/a/x.txt", "/r/a/Y.txt", "/r/b/z.txt"}},
        {SortKey::Size, true, {"/r/Sub", "/r/a/x.txt", "/r/b/z.txt", "/top", "/r/B/a.txt", "/r/a/Y.txt"}},
        {SortKey::Size, false, {"/r/a/Y.txt", "/r/B/a.txt", "/top", "/r/b/z.txt", "/r/a/x.txt", "/r/Sub"}},
    };
    // Each case sorts a fresh Sample, so no sort starts from the result of another.
    for (const Case& c : cases) {
        FoundItems items = Sample();
        items.Sort(By(c.key, c.ascending));
        EXPECT_EQ(Paths(items), c.expected) << int(c.key) << (c.ascending ? " ascending" : " descending");
    }

    // Unsorted keeps the present order; each item knows its row before the sort.
    FoundItems items = Sample();
    items.Sort(By(SortKey::Name, true));
    const Texts byName = Paths(items);
    // Unsorted leaves the current order as it is.
    items.Sort(By(SortKey::Unsorted, true));
    EXPECT_EQ(Paths(items), byName);
    items.Sort(By(SortKey::Folder, true));
    EXPECT_EQ(items.At(0).name, "top");
    // row holds the position before this sort: "top" was third under the name sort, so its row is
    // 2.
    EXPECT_EQ(items.At(0).row, 2) << "third by name";
}

TEST(FoundItemsTest, HitsBecomeFileSystemItemsAndRowsGoInAnyOrder) {
    FoundItems items = Sample();
    const FoundItem& folder = items.At(2);
    EXPECT_TRUE(folder.IsFolder());
    // Order follows the appended position: Sub was appended third, so it has order 2.
    EXPECT_EQ(folder.order, 2u);
    EXPECT_TRUE(folder.attributes & attr::FileSystem);
    std::vector<FindHit> link{Hit("/r", "link")};
    link[0].isLink = true;
    items.Append(std::move(link));
    EXPECT_TRUE(items.At(6).IsLink());
    // Order keeps counting across Append calls, so the seventh hit gets 6.
    EXPECT_EQ(items.At(6).order, 6u);
    // The sizes sum to 5+50+500+1+7, which is 563. Sub and the link add 0.
    EXPECT_EQ(items.TotalSize(), 5u + 50 + 500 + 1 + 7);

    // The indices refer to current rows. The duplicate 3 and the out-of-range 99 remove nothing
    // extra, so rows 0 (z.txt), 3 (Y.txt) and 6 (link) go.
    items.Remove({6, 0, 3, 3, 99});
    EXPECT_EQ(Paths(items), (Texts{"/r/B/a.txt", "/r/Sub", "/r/a/x.txt", "/top"}));
    // An empty list of indices removes nothing.
    items.Remove({});
    EXPECT_EQ(items.Count(), 4);
}

TEST(FoundItemsTest, AHeaderClickSortsDescendingOnlyWhenAlreadyAscending) {
    FoundItems items = Sample();
    items.Sort(By(SortKey::Folder, true));
    // A click on the key that is already ascending asks for descending.
    EXPECT_EQ(items.HeaderClickAscending(By(SortKey::Folder, true)), std::optional<bool>(false));
    items.Sort(By(SortKey::Folder, false));
    EXPECT_EQ(items.HeaderClickAscending(By(SortKey::Folder, true)), std::optional<bool>(true));
    FoundItems one;
    one.Append({Hit("/r", "only")});
    // With a single item there is no direction to offer.
    EXPECT_EQ(one.HeaderClickAscending(By(SortKey::Name, true)), std::nullopt);
}

TEST(FoundItemsTest, TheListingPutsEachFolderWhereTheFormatsLineEndWas) {
    const std::vector<ListingEntry> entries{{"a.txt", "10", "d1", 10, "/r"}, {"b", "1,000", "d2", 1000, "/r/x y"}};
    ListingRequest request;
    request.plainBytes = true;
    request.dateKind = DateKind::Accessed;
    // The format's "\n" stays after the header. In each row it becomes two spaces, the bracketed
    // folder and CR LF. The total 1,010 is 10 plus 1000.
    request.format = ListingFormat::FromSetting("%s|%s|%s\n");
    EXPECT_EQ(FoundItemsListingText(request, entries),
              "NAME|SIZE|ACCESSED\n"
              "a.txt|10|d1  [/r]\r\n"
              "b|1,000|d2  [/r/x y]\r\n"
              "---------------\r\n2 item(s); 1,010 bytes in total\r\n");
    request.format = ListingFormat::FromSetting("%s %s %s");  // no line end of its own
    EXPECT_EQ(FoundItemsListingText(request, {entries[0]}),
              "NAME SIZE ACCESSEDa.txt 10 d1  [/r]\r\n---------------\r\n1 item(s); 10 bytes in total\r\n");
}

}  // namespace
