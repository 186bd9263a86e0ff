/*
 * Holds the statistics tree and its texts. Nodes are filled bottom-up: AddFile sums a folder's
 * bytes, Finish rounds them to kilobytes, and AdoptChild copies a finished child's totals into its
 * parent, so a child must be complete before it is adopted. The text functions format a node's
 * totals. SortFolderTree reorders the children in place, and FolderTreeListing writes the tree
 * depth first through AppendTreeLines.
 */
#include "search/FolderStatistics.h"

#include <algorithm>
#include <array>

namespace quorvane {
namespace {

constexpr std::string_view kNotAccessible = " <NOT accessible>";

// Writes the node's line at depth tabs, then its children one tab deeper, then its local-files
// line after all of them.
void AppendTreeLines(const FolderNode& node, std::size_t depth, std::string& listing) {
    const auto appendLine = [&](std::size_t tabs, const std::string& text) {
        listing.append(tabs, '\t');
        listing += text;
        listing += "\r\n";
    };
    appendLine(depth, FolderLineText(node));
    for (const auto& child : node.children) AppendTreeLines(*child, depth + 1, listing);
    if (node.localFiles > 0) appendLine(depth + 1, LocalFilesLineText(node));
}

}  // namespace

FolderNode& FolderNode::AdoptChild(std::unique_ptr<FolderNode> child) {
    child->parent = this;
    directFolders += 1;
    // The child's totals are read only once, here, so anything added to the child after adoption
    // never reaches its parent.
    foldersBelow += child->TotalFolders();
    filesBelow += child->TotalFiles();
    kilobytesBelow += child->TotalKilobytes();
    // Inserted at the front, which leaves the children newest first until the tree is sorted.
    children.insert(children.begin(), std::move(child));
    return *children.front();
}

void FolderNode::AddFile(std::uint64_t bytes) {
    localFiles += 1;
    localBytes += bytes;
}

// Rounds to the nearest kilobyte: 1535 bytes give (1535 + 512) / 1024 = 1, and 1536 bytes give 2.
void FolderNode::Finish() { localKilobytes = (localBytes + 512) / 1024; }

void FolderNode::MarkInaccessible() { displayName += kNotAccessible; }

std::string AdjustFolderName(std::string_view name) {
    std::string adjusted(name);
    // Any lower-case letter keeps the name as it is; otherwise the loop starts at index 1, so the
    // first character keeps its case.
    if (std::any_of(adjusted.begin(), adjusted.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return adjusted;
    for (std::size_t i = 1; i < adjusted.size(); ++i) {
        if (adjusted[i] >= 'A' && adjusted[i] <= 'Z') adjusted[i] = static_cast<char>(adjusted[i] + ('a' - 'A'));
    }
    return adjusted;
}

std::string StatisticsSizeText(std::uint64_t kilobytes) {
    static constexpr std::array<std::string_view, 4> kUnits = {"kB", "MB", "GB", "tB"};
    std::uint64_t whole = kilobytes;
    std::uint64_t divisor = 1;
    std::size_t unit = 0;
    // Only values above 1024 move up a unit, so exactly 1024 stays "1024kB", and the loop stops at
    // tB.
    while (whole > 1024 && unit + 1 < kUnits.size()) {
        whole /= 1024;
        divisor *= 1024;
        ++unit;
    }
    std::string text = std::to_string(whole);
    if (unit > 0) {
        // (input mod 1024^i) * 10 / 1024^i, in 128-bit so that no input overflows.
        const auto tenth =
            static_cast<std::uint64_t>(static_cast<unsigned __int128>(kilobytes % divisor) * 10 / divisor);
        if (tenth != 0) text += "." + std::to_string(tenth);
    }
    text += kUnits[unit];
    return text;
}

std::string FolderLineText(const FolderNode& node) {
    return StatisticsSizeText(node.TotalKilobytes()) + " \"" + node.displayName +
           "\": Sub-Folders=" + std::to_string(node.TotalFolders()) + ", Files=" + std::to_string(node.TotalFiles());
}

std::string LocalFilesLineText(const FolderNode& node) {
    return StatisticsSizeText(node.localKilobytes) + " in " + std::to_string(node.localFiles) + " local file(s)";
}

void SortFolderTree(FolderNode& root, FolderSort sort) {
    const auto before = [sort](const std::unique_ptr<FolderNode>& a, const std::unique_ptr<FolderNode>& b) {
        if (sort == FolderSort::Name) return a->displayName < b->displayName;
        // Size sorts largest first; the stable sort keeps the current order among equal keys.
        return a->TotalKilobytes() > b->TotalKilobytes();
    };
    std::stable_sort(root.children.begin(), root.children.end(), before);
    for (const auto& child : root.children) SortFolderTree(*child, sort);
}

std::string RelativePathOf(const FolderNode& node) {
    std::vector<const FolderNode*> chain;
    // The walk stops at the root, whose parent is null, so the root's empty name is never joined
    // and the root itself gives "".
    for (const FolderNode* at = &node; at->parent != nullptr; at = at->parent) chain.push_back(at);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->fileName;
    }
    return path;
}

std::string FolderTreeListing(const FolderNode& root) {
    std::string listing;
    AppendTreeLines(root, 0, listing);
    return listing;
}

}  // namespace quorvane
