/*
 * Registers the pane's "Print selection" and "Copy names" commands in a command table and adds
 * them to a menu. Print selection builds a ListingRequest from the pane's folder, date kind and
 * settings, and turns each selected item into a ListingEntry. It writes the text through
 * WriteListingFile and opens that file in the editor. Copy names collects paths only when the pane
 * shows a file-system folder, then puts CopiedNamesText on the clipboard. Both methods read the
 * pane afresh through view_.Logic() each time they run.
 */
#include "fileops/PaneListingCommands.h"

#include <QMenu>

#include "editor/EditorWindows.h"
#include "fileops/CopiedNames.h"
#include "fileops/ListingFile.h"
#include "fileops/SelectionListing.h"
#include "panes/Pane.h"
#include "panes/PaneFolder.h"
#include "panes/PaneView.h"
#include "shell/TextClipboard.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

namespace quorvane {

void PaneListingCommands::AddTo(CommandTable& commands) {
    // Print needs only a selection; the second predicate also requires a file-system folder,
    // because CopyNames works from real paths.
    auto selected = [this] { return CommandState{view_.Logic().List().SelectedCount() > 0, std::nullopt}; };
    auto selectedInFileSystem = [this] {
        const Pane& pane = view_.Logic();
        return CommandState{pane.ShowsFileSystemFolder() && pane.List().SelectedCount() > 0, std::nullopt};
    };
    commands.AddPlain(command::PrintSelection, "P&rint selection...", {},
                      "Generate a printer-ready listing of the selected files", [this] { PrintSelection(); },
                      selected);
    commands.Add({command::CopyNames, QStringLiteral("Copy &names"),
                  {QKeySequence(Qt::ALT | Qt::Key_C), QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_C)},
                  QStringLiteral("Copy the full names of the selected items to the clipboard (<Shift> for short 8.3 paths)"),
                  [this](const CommandContext& context) { CopyNames(context.shiftHeld); }, selectedInFileSystem});
}

void PaneListingCommands::PrintSelection() {
    Pane& pane = view_.Logic();
    ListingRequest request;
    // A pane without a folder gives an empty folder in the listing title instead of dereferencing
    // a null folder.
    request.folder = pane.Folder() ? pane.Folder()->Path() : std::string();
    request.dateKind = pane.CurrentDateKind();
    request.plainBytes = pane.General().bPlainBytesFormat;
    request.format = ListingFormat::FromSetting(pane.General().szDirPrintFormat);
    std::vector<ListingEntry> entries;
    for (const PaneItem* item : pane.List().SelectedItems())
        entries.push_back({item->DisplayName(), pane.SizeText(*item), pane.DateText(*item), item->size});
    std::optional<std::string> listing = WriteListingFile(SelectionListingText(request, entries));
    // If the file cannot be written, an error is reported and the editor is never opened.
    if (!listing) {
        pane.Port().ReportMessage(kListingFailedMessage, true);
        return;
    }
    OpenInEditor(*listing, false, false);
}

void PaneListingCommands::CopyNames(bool shellQuoted) {
    Pane& pane = view_.Logic();
    std::vector<std::string> paths;
    if (pane.ShowsFileSystemFolder()) paths = pane.SelectedItemPaths();
    std::string text = CopiedNamesText(paths, shellQuoted);
    // An empty text (outside a file-system folder, or nothing selected) and a failed clipboard
    // write both end in a beep with no message.
    if (text.empty() || !PutClipboardText(text)) {
        pane.Port().Beep();
        return;
    }
    pane.Port().ReportMessage(kNamesCopied, false);
}

void PaneListingCommands::AddToMenu(QMenu* menu, CommandRouter& router) {
    // The leading 0 puts the separator before the two commands.
    router.AddToMenu(menu, {0, command::PrintSelection, command::CopyNames});
}

}  // namespace quorvane
