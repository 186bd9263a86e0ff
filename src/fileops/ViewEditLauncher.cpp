/*
 * Launches View or Edit on a pane's items. Available decides by folder kind whether the command
 * works at all. Run collects the selection, or else the focused item, asks before more than
 * kViewEditWithoutAsking items, passes over folders of size zero, and hands each item's path from
 * filePathOf to the opener. ItemFilePath is the pane's path source: a joined path in a file-system
 * folder, else a temporary copy of a virtual item.
 */
#include "fileops/ViewEditLauncher.h"

#include <vector>

#include "panes/Pane.h"
#include "panes/TemporaryCopy.h"
#include "shell/CopyNames.h"

namespace quorvane {

namespace {

// The items of the command: the selection in pane order, else the focused item.
std::vector<PaneItem*> ItemsOf(Pane& pane) {
    const PaneList& list = pane.List();
    if (list.SelectedCount() > 0) return list.SelectedItems();
    // The focused index is range-checked because it can be negative or past the end, in which case
    // nothing is used.
    if (list.Focused() >= 0 && list.Focused() < list.Count()) return {list.At(list.Focused())};
    return {};
}

}  // namespace

std::string ViewEditLauncher::ItemFilePath(const Pane& pane, PaneItem& item) {
    if (pane.ShowsFileSystemFolder()) return CopyNames::Join(pane.Folder()->Path(), item.name);
    return TemporaryCopy::OfVirtualItem(item, pane.General()).value_or(std::string());
}

bool ViewEditLauncher::Available(const Pane& pane, bool viewFlag) {
    const PaneFolder* folder = pane.Folder();
    if (!folder) return false;
    // File-system folders allow both View and Edit; shell extension folders allow only View; every
    // other kind allows neither.
    if (folder->Kind() == FolderKind::FileSystemFolder) return true;
    return viewFlag && folder->Kind() == FolderKind::ShellExtensionFolder;
}

void ViewEditLauncher::Run(Pane& pane, bool viewFlag, const FilePathOf& filePathOf, const Opener& open) {
    if (!Available(pane, viewFlag)) return;
    std::vector<PaneItem*> items = ItemsOf(pane);
    // With 11 or more items the question is asked; it defaults to No, and any answer but Yes
    // cancels the whole command.
    if (static_cast<int>(items.size()) > kViewEditWithoutAsking) {
        std::string text = std::string("Are you sure you want to ") + (viewFlag ? "view" : "edit") + " all these files?";
        Answer answer = pane.Port().Ask(Question{"Quorvane", text, QuestionIcon::Question, {Answer::Yes, Answer::No}, Answer::No});
        if (answer != Answer::Yes) return;
    }
    bool anyFile = false;
    for (PaneItem* item : items) {
        // A folder with a nonzero size is treated as a file and passed on.
        if (item->IsFolder() && item->size == 0) continue;
        anyFile = true;
        std::string path = filePathOf(*item);
        // An empty path gives a message for that item, yet the item still counts as a file, so the
        // closing message is not added.
        if (path.empty())
            pane.Port().ReportMessage(kTooLargeToViewText, true);
        else
            open(path, viewFlag);
    }
    // Also reached when there are no items at all.
    if (!anyFile) pane.Port().ReportMessage(kRequiresFileText, true);
}

}  // namespace quorvane
