/*
 * Hard-links the clipboard's paths into the pane's folder inside a LongPaneOperation, then
 * refreshes the pane and reports the resulting HardLinkCode.
 */
#include "fileops/PasteHardLink.h"

#include "fileops/HardLinker.h"
#include "panes/LongPaneOperation.h"
#include "panes/Pane.h"

namespace quorvane {

void PasteHardLink(Pane& pane, const std::optional<std::vector<std::string>>& clipboardPaths) {
    UserPort& port = pane.Port();
    // Starting with NotFileSystemItems means that a pane outside the file system, or an empty
    // clipboard, reports this code without linking anything.
    HardLinkCode code = HardLinkCode::NotFileSystemItems;
    {
        LongPaneOperation operation(port, {&pane});
        port.ReportMessage(kHardLinkingMessage, false);
        if (pane.ShowsFileSystemFolder() && clipboardPaths)
            code = HardLinker(port).LinkAll(*clipboardPaths, pane.Folder()->Path());
    }
    // The pane is refreshed after the operation scope ends, whether or not any linking ran.
    pane.RefreshFolder(false, nullptr);
    if (code == HardLinkCode::None)
        port.ShowStatusMessage("", false);
    else
        port.ReportMessage(HardLinkMessage(code), true);
}

}  // namespace quorvane
