/*
 * Checks the folder statistics on plain values and hand-built trees, without reading the disk. It
 * covers size and name texts, totals summed over a FolderNode tree, sorting at every level and the
 * tab-indented listing. Folder makes a finished node from a name and file sizes, and SampleTree
 * joins such nodes into one fixed tree whose totals the later tests spell out.
 */
#include "search/FolderStatistics.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Sets both names, adds each size, then calls Finish once all files are in.
std::unique_ptr<FolderNode> Folder(const std::string& name, std::vector<std::uint64_t> fileSizes = {}) {
    auto node = std::make_unique<FolderNode>();
    node->fileName = name;
    node->displayName = AdjustFolderName(name);
    for (const std::uint64_t size : fileSizes) node->AddFile(size);
    node->Finish();
    return node;
}

TEST(FolderStatistics, SizeTextsAndNames) {
    // Sizes are in kB. Up to 1024 the text stays in kB; from 1025 it moves up a unit with at most
    // one decimal, so 1536 kB is 1.5MB. tB is the largest unit, so 2^50 kB shows as 2^20 tB.
    const std::pair<std::uint64_t, std::string> sizes[] = {{0, "0kB"},
                                                           {1024, "1024kB"},
                                                           {1025, "1MB"},
                                                           {1536, "1.5MB"},
                                                           {1024 * 1024 + 1, "1024MB"},
                                                           {1536 * 1024, "1.5GB"},
                                                           {std::uint64_t{1} << 50, "1048576tB"},
                                                           {UINT64_MAX, "17179869183.9tB"}};
    for (const auto& [kilobytes, text] : sizes) EXPECT_EQ(StatisticsSizeText(kilobytes), text) << kilobytes;

    // Names in capitals keep only their first letter capital. Names with lower case stay as they
    // are, and digits and underscores pass through.
    const std::pair<std::string, std::string> names[] = {{"WINDOWS", "Windows"},
                                                         {"Program Files", "Program Files"},
                                                         {"DOCS_2024", "Docs_2024"},
                                                         {"\xC3\x89T\xC3\x89", "\xC3\x89t\xC3\x89"},
                                                         {"a", "a"},
                                                         {"", ""}};
    for (const auto& [name, shown] : names) EXPECT_EQ(AdjustFolderName(name), shown) << name;
}

// root: 100 B and 600 B files; "Big" with 3 MB in "Big/Deep"; "EMPTY"; a
// folder that could not be entered.
std::unique_ptr<FolderNode> SampleTree() {
    // The root's file name is empty, so its display name is set by hand.
    auto root = Folder("", {100, 600});
    root->displayName = "Root";
    auto big = Folder("Big");
    big->AdoptChild(Folder("Deep", {3 * 1024 * 1024}));
    root->AdoptChild(std::move(big));
    root->AdoptChild(Folder("EMPTY"));
    auto locked = Folder("locked");
    locked->MarkInaccessible();
    root->AdoptChild(std::move(locked));
    return root;
}

TEST(FolderStatistics, TotalsAreSumsOfRoundedKilobytesAndCounts) {
    const auto root = SampleTree();
    EXPECT_EQ(root->localKilobytes, 1u);  // (700 + 512) / 1024
    // 1 + 3072 = 3073 kB, shown as 3MB. The four folders are Big, Deep, EMPTY and locked; the
    // three files are two at the root and one in Deep.
    EXPECT_EQ(FolderLineText(*root), "3MB \"Root\": Sub-Folders=4, Files=3");
    EXPECT_EQ(LocalFilesLineText(*root), "1kB in 2 local file(s)");
    ASSERT_EQ(root->children.size(), 3u);  // newest first
    EXPECT_EQ(FolderLineText(*root->children[0]), "0kB \"locked <NOT accessible>\": Sub-Folders=0, Files=0");
    EXPECT_EQ(FolderLineText(*root->children[1]), "0kB \"Empty\": Sub-Folders=0, Files=0");
    EXPECT_EQ(RelativePathOf(*root->children[2]->children[0]), "Big/Deep");
}

TEST(FolderStatistics, SortsEveryLevelAndListsCollapsedBranchesWithTabs) {
    const auto root = SampleTree();
    // Sorting by name puts Big first. Sorting by size puts Big, with 3MB, ahead of the two empty
    // folders.
    SortFolderTree(*root, FolderSort::Name);
    EXPECT_EQ(root->children[0]->fileName, "Big");
    EXPECT_EQ(root->children[1]->fileName, "EMPTY");
    EXPECT_EQ(root->children[2]->fileName, "locked");
    SortFolderTree(*root, FolderSort::Size);
    EXPECT_EQ(root->children[0]->fileName, "Big");
    // Each line ends in CR LF and starts with one tab per depth. A folder's local-files line
    // follows its sub-folders, one level deeper, and a folder with no files of its own gets no
    // such line.
    EXPECT_EQ(FolderTreeListing(*root),
              "3MB \"Root\": Sub-Folders=4, Files=3\r\n"
              "\t3MB \"Big\": Sub-Folders=1, Files=1\r\n"
              "\t\t3MB \"Deep\": Sub-Folders=0, Files=1\r\n"
              "\t\t\t3MB in 1 local file(s)\r\n"
              "\t0kB \"Empty\": Sub-Folders=0, Files=0\r\n"
              "\t0kB \"locked <NOT accessible>\": Sub-Folders=0, Files=0\r\n"
              "\t1kB in 2 local file(s)\r\n");
}

}  // namespace
}  // namespace quorvane
