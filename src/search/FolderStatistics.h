#pragma once
// The tree of folder statistics: one node per folder of a sub-tree with its
// own files and the totals of everything below it, the texts the window
// shows for it, its two sort orders and its listing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct FolderNode {
    std::string fileName;     // as on disk (empty for the root): what Browse joins
    std::string displayName;  // adjusted for display, " <NOT accessible>" appended where so
    FolderNode* parent = nullptr;
    std::vector<std::unique_ptr<FolderNode>> children;  // newest first until sorted

    std::uint64_t localFiles = 0;
    std::uint64_t localBytes = 0;      // summed while the folder is read
    std::uint64_t localKilobytes = 0;  // rounded to nearest once it is finished
    std::uint64_t directFolders = 0;
    std::uint64_t foldersBelow = 0;
    std::uint64_t filesBelow = 0;
    std::uint64_t kilobytesBelow = 0;

    std::uint64_t TotalKilobytes() const { return localKilobytes + kilobytesBelow; }
    std::uint64_t TotalFolders() const { return directFolders + foldersBelow; }
    std::uint64_t TotalFiles() const { return localFiles + filesBelow; }

    // Adds a finished child at the head of the children and its totals to ours.
    FolderNode& AdoptChild(std::unique_ptr<FolderNode> child);
    void AddFile(std::uint64_t bytes);
    // Turns the summed bytes into rounded kilobytes.
    void Finish();
    void MarkInaccessible();
};

enum class FolderSort { Name, Size };

// A name without any lower-case ASCII letter keeps its first character and
// has every later ASCII capital lowered ("WINDOWS" -> "Windows").
std::string AdjustFolderName(std::string_view name);

// "1024kB", "1.5MB", "1MB": kilobytes in the largest unit up to tB, with one
// decimal digit when it is not 0.
std::string StatisticsSizeText(std::uint64_t kilobytes);

// The tree line of a folder: size "name": Sub-Folders=n, Files=n.
std::string FolderLineText(const FolderNode& node);
// The line of a folder's own files; only for a folder that has some.
std::string LocalFilesLineText(const FolderNode& node);

// Sorts every level; the local-files line always comes after the folders.
void SortFolderTree(FolderNode& root, FolderSort sort);

// The path below the scanned folder: the file names from the root down.
std::string RelativePathOf(const FolderNode& node);

// The listing: each line of the tree depth first, indented by one tab per
// level, ending in CR LF.
std::string FolderTreeListing(const FolderNode& root);

}  // namespace quorvane
