/*
 * Builds a small tree on disk, runs ScanFolderStatistics on it and checks the counts and kilobytes
 * kept per FolderNode. Links are counted as files and never entered. Each outcome is covered:
 * Done, Partial for a folder that cannot be entered, Interrupted when the cancel callback answers
 * true, and Fatal for a root that is missing or not a folder. ChildNamed reaches a given folder in
 * the resulting tree.
 */
#include "search/FolderStatisticsScan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "TemporaryHome.h"
#include "TestFiles.h"

namespace quorvane {
namespace {

using testing_support::CurrentTestRoot;
using testing_support::WriteFileBytes;
namespace fs = std::filesystem;

// Linear search by on-disk name, not display name; null when no child has it, first match when
// several do.
const FolderNode* ChildNamed(const FolderNode& node, const std::string& name) {
    for (const auto& child : node.children) {
        if (child->fileName == name) return child.get();
    }
    return nullptr;
}

// tree/: 100 B + 600 B files, a FIFO, a link to a folder and a link loop
// (counted as files, never followed), "EMPTY/", "a/b/" with 3 KiB.
std::string MakeTree() {
    const std::string root = CurrentTestRoot() + "/tree";
    WriteFileBytes(root + "/small", std::string(100, 's'));
    WriteFileBytes(root + "/medium", std::string(600, 'm'));
    WriteFileBytes(root + "/a/b/data", std::string(3072, 'd'));
    fs::create_directories(root + "/EMPTY");
    EXPECT_EQ(::mkfifo((root + "/pipe").c_str(), 0600), 0);
    fs::create_directory_symlink(root + "/a", root + "/link to a");
    // A link named loop that points at itself and so cannot be resolved if followed.
    fs::create_symlink("loop", root + "/loop");
    return root;
}

TEST(FolderStatisticsScan, CountsTheTreeWithoutFollowingLinks) {
    const std::string root = MakeTree();
    // Reached through a link to it: the root is resolved, nothing below it is.
    fs::create_directory_symlink(root, CurrentTestRoot() + "/via link");
    const StatisticsScan scan = ScanFolderStatistics(CurrentTestRoot() + "/via link", "Tree", {});
    ASSERT_EQ(scan.outcome, StatisticsOutcome::Done);
    const FolderNode& tree = *scan.root;
    EXPECT_EQ(tree.displayName, "Tree");
    EXPECT_EQ(tree.localFiles, 5u);  // small, medium, pipe, two links
    // Six in all: the five local files plus data in a/b.
    EXPECT_EQ(tree.TotalFiles(), 6u);
    // EMPTY, a and a/b; the link to a adds no folder.
    EXPECT_EQ(tree.TotalFolders(), 3u);
    ASSERT_NE(ChildNamed(tree, "EMPTY"), nullptr);
    EXPECT_EQ(FolderLineText(*ChildNamed(tree, "EMPTY")), "0kB \"Empty\": Sub-Folders=0, Files=0");
    const FolderNode* b = ChildNamed(*ChildNamed(tree, "a"), "b");
    ASSERT_NE(b, nullptr);
    // 3072 bytes are exactly 3 kB.
    EXPECT_EQ(b->localKilobytes, 3u);
    EXPECT_EQ(RelativePathOf(*b), "a/b");
}

TEST(FolderStatisticsScan, MarksFoldersItCannotEnterAndStopsWhenCancelled) {
    const std::string root = MakeTree();
    fs::create_directories(root + "/locked/inside");
    ASSERT_EQ(::chmod((root + "/locked").c_str(), 0), 0);
    // Scanned while locked is unreadable. Its mode is restored next, before any check, so the tree
    // stays removable whatever the checks find.
    const StatisticsScan scan = ScanFolderStatistics(root, "Tree", {});
    ::chmod((root + "/locked").c_str(), 0700);
    if (::geteuid() == 0) {
        EXPECT_EQ(scan.outcome, StatisticsOutcome::Done);  // root enters every folder
    } else {
        ASSERT_EQ(scan.outcome, StatisticsOutcome::Partial);
        EXPECT_EQ(ChildNamed(*scan.root, "locked")->displayName, "locked <NOT accessible>");
        EXPECT_EQ(ChildNamed(*scan.root, "locked")->TotalFolders(), 0u);
    }

    int asked = 0;
    // The callback answers true on its fourth call, partway through the walk.
    EXPECT_EQ(ScanFolderStatistics(root, "Tree", [&] { return ++asked == 4; }).outcome, StatisticsOutcome::Interrupted);
    EXPECT_EQ(ScanFolderStatistics(root, "Tree", [] { return true; }).outcome, StatisticsOutcome::Interrupted)
        << "Esc before the first entry";
    // A missing root and a root that is a file both end as Fatal.
    EXPECT_EQ(ScanFolderStatistics(root + "/missing", "Tree", {}).outcome, StatisticsOutcome::Fatal);
    EXPECT_EQ(ScanFolderStatistics(root + "/small", "Tree", {}).outcome, StatisticsOutcome::Fatal);
}

}  // namespace
}  // namespace quorvane
