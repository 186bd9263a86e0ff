/*
 * Builds the data for one statistics window from the active pane's folder. ReadFolderData names
 * the tree's root first, then runs the scan inside Scan, where a LongPaneOperation on the pane
 * spans the whole walk and the scan's cancel check polls Esc on the pane's port. The scan's
 * outcome decides what the user is told, and only Done and Partial give a FolderData, with the
 * free space read after the walk.
 */
#include "search/FolderDataCommand.h"

#include "panes/DisplayTexts.h"
#include "panes/LongPaneOperation.h"
#include "panes/Pane.h"
#include "search/FolderStatisticsScan.h"

namespace quorvane {
namespace {

constexpr const char* kUnknownFreeSpace = "???";
constexpr const char* kNoLabel = "Untitled";
// Drive letters run from A to Z, so a mount past the 26th is never matched and gets its last path
// component instead.
constexpr std::size_t kDriveLetters = 26;

StatisticsScan Scan(Pane& pane, const std::string& path, const std::string& rootName) {
    UserPort& port = pane.Port();
    LongPaneOperation operation(port, {&pane});
    port.ReportMessage(kReadingSubTreeMessage, false);
    // The lambda captures the port by reference, which holds because the scan runs to its end
    // before Scan returns.
    return ScanFolderStatistics(path, rootName, [&port] { return port.PollEscape(); });
}

}  // namespace

std::string StatisticsRootName(const std::string& folderPath, const std::vector<Mount>& drives) {
    for (std::size_t index = 0; index < drives.size() && index < kDriveLetters; ++index) {
        const Mount& drive = drives[index];
        if (drive.mountPoint != folderPath) continue;
        const std::string label = drive.label.empty() ? kNoLabel : drive.label;
        // For example, an unlabeled mount at index 2 gives 'A' + 2, so "Untitled (C:)".
        return label + " (" + static_cast<char>('A' + index) + ":)";
    }
    const std::size_t slash = folderPath.find_last_of('/');
    // "/home/ann/docs" gives "docs"; a path without any slash is returned whole.
    return slash == std::string::npos ? folderPath : folderPath.substr(slash + 1);
}

std::string StatisticsFreeSpaceText(const std::string& folderPath) {
    const std::optional<std::uint64_t> freeBytes = Mounts::FreeSpace(folderPath);
    return freeBytes ? FormatUnitSize(*freeBytes) : kUnknownFreeSpace;
}

std::optional<FolderData> ReadFolderData(Pane& pane, const std::vector<Mount>& drives) {
    if (!pane.ShowsFileSystemFolder()) return std::nullopt;
    const std::string path = pane.Folder()->Path();
    StatisticsScan scan = Scan(pane, path, StatisticsRootName(path, drives));
    UserPort& port = pane.Port();
    switch (scan.outcome) {
        case StatisticsOutcome::Fatal:
            // The true flag marks the reports that come with a beep; the Fatal case also covers a
            // path that could not be resolved.
            port.ReportMessage(kUncooperativeFolderMessage, true);
            return std::nullopt;
        case StatisticsOutcome::Interrupted:
            // Clears the reading message and returns nothing: an interrupted scan shows no tree.
            port.ShowStatusMessage("", false);
            return std::nullopt;
        case StatisticsOutcome::Partial:
            // Partial reports with a beep and then falls through to return the tree, whose
            // unreadable folders are marked.
            port.ReportMessage(kSomePartsInaccessibleMessage, true);
            break;
        case StatisticsOutcome::Done:
            port.ShowStatusMessage("", false);
            break;
    }
    return FolderData{path, std::move(scan.root), StatisticsFreeSpaceText(path)};
}

}  // namespace quorvane
