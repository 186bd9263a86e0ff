/*
 * Carries out the in-place rename steps for a pane. Begin checks the folder kind and pauses the
 * pane's change reports, and End resumes them, so the two bracket the edit. Commit trims and
 * checks the typed name, renames on disk through ItemRenamer, then updates the existing entry
 * rather than adding a new one.
 */
#include "panes/InPlaceRename.h"

#include "panes/PaneTransferPort.h"
#include "shell/ItemRenamer.h"

namespace quorvane {
namespace {

// Strips spaces, tabs, CR and LF from both ends, so "  a b \n" gives "a b"; text made only of
// blanks gives "".
std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

bool InPlaceRename::Begin(Pane& pane) {
    if (!pane.ShowsFileSystemFolder()) {
        // Archives are read-only here.
        pane.Port().ReportMessage(pane.ShowsArchive() ? kTransferFailed : kNotSupported, true);
        return false;
    }
    pane.SetChangeReports(false);
    return true;
}

void InPlaceRename::End(Pane& pane) { pane.SetChangeReports(true); }

std::optional<std::string> InPlaceRename::NameToApply(const std::string& typed, const std::string& current) {
    std::string name = Trimmed(typed);
    // The comparison uses the trimmed text, so " x " typed over "x" counts as unchanged and Commit
    // returns Unchanged without touching the disk.
    if (name.empty() || name == current) return std::nullopt;
    return name;
}

bool InPlaceRename::IsAcceptableName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

RenameOutcome InPlaceRename::Commit(Pane& pane, PaneItem& item, const std::string& typed) {
    std::optional<std::string> name = NameToApply(typed, item.DisplayName());
    if (!name) return RenameOutcome::Unchanged;
    UserPort& port = pane.Port();
    if (!pane.ShowsFileSystemFolder() || !IsAcceptableName(*name)) {
        port.ReportMessage(kFailed, true);
        return RenameOutcome::Failed;
    }
    port.ReportMessage(kRenaming, false);
    WaitCursor wait(port);
    const std::string& folder = pane.Folder()->Path();
    std::optional<ShellItem> renamed;
    // renamed is set only when Rename returns 0 and Describe then finds the new name; failure of
    // either ends in Failed.
    if (ItemRenamer::Rename(folder, item.name, *name) == 0) renamed = ItemRenamer::Describe(folder, *name);
    if (!renamed) {
        port.ReportMessage(kFailed, true);
        return RenameOutcome::Failed;
    }
    // The entry now stands for the renamed item; its times and selection stay.
    item.name = *name;
    // Clearing the display name, extras and both icon indices makes them be worked out again for
    // the new name; IconFor treats a negative index as not cached.
    item.displayName.clear();
    item.attributes = renamed->attributes;
    item.extras.reset();
    item.iconIndex = item.openIconIndex = -1;
    // A row of -1 means the entry is not listed, so nothing is repainted.
    int row = pane.FindItemIndex(&item);
    if (row >= 0) pane.List().RowsChanged(row, row);
    // The empty message clears the "Renaming..." status.
    port.ReportMessage("", false);
    return RenameOutcome::Renamed;
}

}  // namespace quorvane
