/*
 * Implements Sync on Content, which marks the entries of the active pane whose contents differ
 * from their namesakes in the other pane. SyncOnContent first requires different folders and
 * requires the other pane to show a file-system or archive folder. ContentSync then indexes the
 * other folder by name and walks the active list inside a long operation with status progress.
 * Finally it applies the collected selection vector, focuses the first differing row and reports.
 * Esc is polled through EscapePressed, at most every 10 ms, both between items and inside
 * CompareContents.
 */
#include "search/SyncOnContent.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "panes/LongPaneOperation.h"
#include "panes/Pane.h"
#include "panes/TemporaryCopy.h"
#include "search/ContentComparison.h"
#include "search/SynchronizePanes.h"
#include "shell/RegularFile.h"

namespace quorvane {
namespace {

enum class Outcome { Same, Differs, Cancelled, ReadError };

// A poll lets every pending event run, which costs more than comparing a
// block from the cache: polling at most this often notices Esc as soon.
constexpr std::chrono::milliseconds kEscapePollInterval{10};

std::string ReadErrorMessage(const PaneItem& item) { return "Read error comparing " + item.name; }

bool ShowsArchive(const Pane& pane) { return pane.Folder()->Kind() == FolderKind::ShellExtensionFolder; }

// The file holding the item's contents: its own path, or for an item of an
// archive folder its temporary copy.
std::optional<std::string> ContentPathOf(const Pane& pane, PaneItem& item) {
    // Only an archive folder falls back to a temporary copy; for other items, nullopt means there
    // is nothing to open.
    if (std::optional<std::string> path = pane.ItemPath(item)) return path;
    if (ShowsArchive(pane)) return TemporaryCopy::OfVirtualItem(item, pane.General());
    return std::nullopt;
}

class ContentSync {
public:
    ContentSync(Pane& active, Pane& other)
        : active_(active), other_(other), port_(active.Port()), namesakes_(IndexItemsByName(*other.Folder())) {}

    ContentSyncEnd Run() {
        LongPaneOperation operation(port_, {&active_, &other_});
        port_.BeginStatusProgress(std::string(kComparingContentsText));
        const ContentSyncEnd end = Walk();
        port_.EndStatusProgress();
        Close(end);
        return end;
    }

private:
    ContentSyncEnd Walk() {
        const PaneList& list = active_.List();
        // Rows that are never compared keep -1, including those after an early stop; compared rows
        // get 0 or 1.
        wanted_.assign(static_cast<std::size_t>(list.Count()), -1);
        ProgressAccumulator progress(port_, list.Count());
        // In an archive pane every entry is compared; elsewhere, only items with the FileSystem
        // attribute are.
        const bool everyEntry = ShowsArchive(active_);
        for (int row = 0; row < list.Count(); ++row) {
            progress.ItemDone();
            PaneItem& item = *list.At(row);
            if (!everyEntry && !(item.attributes & attr::FileSystem)) continue;
            Outcome outcome = Compare(item);
            if (outcome == Outcome::Cancelled) return ContentSyncEnd::Cancelled;
            if (outcome == Outcome::ReadError) {
                readErrorItem_ = &item;
                return ContentSyncEnd::ReadError;
            }
            bool differs = outcome == Outcome::Differs;
            // A differing folder is left unselected unless folders are to be selected.
            if (differs && item.IsFolder() && !active_.General().bSelectIncFolders) differs = false;
            wanted_[static_cast<std::size_t>(row)] = differs ? 1 : 0;
            if (differs && firstDiffering_ < 0) firstDiffering_ = row;
            if (EscapePressed()) return ContentSyncEnd::Cancelled;
        }
        return ContentSyncEnd::Finished;
    }

    Outcome Compare(PaneItem& item) {
        auto found = namesakes_.find(item.name);
        // A missing namesake counts as a difference.
        if (found == namesakes_.end()) return Outcome::Differs;
        PaneItem& namesake = *found->second;
        // Folders of size 0 count as the same, while other items go on to the size check.
        if (item.IsFolder() && item.size == 0) return Outcome::Same;
        if (item.size != namesake.size) return Outcome::Differs;
        // Two empty files of equal size count as the same without being opened.
        if (item.size == 0) return Outcome::Same;
        std::optional<std::string> firstPath = ContentPathOf(active_, item);
        std::optional<std::string> secondPath = ContentPathOf(other_, namesake);
        RegularFile first = firstPath ? OpenRegularFile(*firstPath, FinalLink::Follow) : RegularFile();
        // The second file is opened only when the first one opened.
        RegularFile second = first.IsOpen() && secondPath ? OpenRegularFile(*secondPath, FinalLink::Follow) : RegularFile();
        if (!first.IsOpen() || !second.IsOpen()) {
            // The pair counts as the same and the scan goes on.
            port_.ReportMessage(ReadErrorMessage(item), true);
            return Outcome::Same;
        }
        DescriptorByteSource firstBytes(first.Fd());
        DescriptorByteSource secondBytes(second.Fd());
        switch (CompareContents(firstBytes, secondBytes, item.size, [this] { return EscapePressed(); })) {
            case ContentVerdict::Same: return Outcome::Same;
            case ContentVerdict::Differs: return Outcome::Differs;
            case ContentVerdict::Cancelled: return Outcome::Cancelled;
            case ContentVerdict::ReadError: return Outcome::ReadError;
        }
        // This is reached only for a verdict outside the four cases above.
        return Outcome::ReadError;
    }

    bool EscapePressed() {
        const auto now = std::chrono::steady_clock::now();
        // Calls made within 10 ms of the last poll return false without polling. lastPoll_ starts
        // at the clock's epoch, so the first call always polls.
        if (now - lastPoll_ < kEscapePollInterval) return false;
        lastPoll_ = now;
        return port_.PollEscape();
    }

    // Marks what was compared (also when the walk ended early) and says how it went.
    void Close(ContentSyncEnd end) {
        // The selection is applied even after Esc or a read error, so rows compared until then are
        // marked.
        active_.Selection().SetRows(wanted_);
        if (firstDiffering_ >= 0) active_.List().SetFocused(firstDiffering_);
        // readErrorItem_ is set whenever Walk returns ReadError.
        if (end == ContentSyncEnd::ReadError) {
            // Saying all files are identical would hide that one could not be read to its end.
            port_.ReportMessage(ReadErrorMessage(*readErrorItem_), true);
            return;
        }
        port_.ReportMessage(std::string(firstDiffering_ < 0 ? kAllIdenticalText : kDifferingFoundText), true);
    }

    Pane& active_;
    Pane& other_;
    UserPort& port_;
    ItemsByName namesakes_;
    std::vector<std::int8_t> wanted_;
    int firstDiffering_ = -1;
    const PaneItem* readErrorItem_ = nullptr;
    std::chrono::steady_clock::time_point lastPoll_{};
};

}  // namespace

ContentSyncEnd SyncOnContent(Pane& active, Pane& other) {
    // NotRun leaves the selection untouched when both panes show the same folder, or when the
    // other pane's folder is neither a file-system nor an archive folder.
    if (!PanesShowDifferentFolders(active, other)) return ContentSyncEnd::NotRun;
    const FolderKind otherKind = other.Folder()->Kind();
    if (otherKind != FolderKind::FileSystemFolder && otherKind != FolderKind::ShellExtensionFolder)
        return ContentSyncEnd::NotRun;
    return ContentSync(active, other).Run();
}

}  // namespace quorvane
