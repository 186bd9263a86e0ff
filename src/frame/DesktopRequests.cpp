/*
 * Answers desktop bus requests by queuing each one on the main window's event loop. The queued
 * work points the active pane, and for a second folder the other pane, at the given paths and
 * raises the window. Showing items browses to the first item's folder and selects the items in
 * that folder. Showing properties also runs the Properties command, but only when that browse
 * succeeded.
 */
#include "frame/DesktopRequests.h"

#include <QTimer>

#include "frame/MainFrame.h"
#include "panes/Pane.h"
#include "panes/PaneNavigator.h"
#include "panes/PaneView.h"
#include "shell/CopyNames.h"
#include "shell/FileSystemFolderProvider.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

namespace quorvane {

namespace {

// Requests come in the middle of a bus message; what they start may open
// dialogs, so they run from the event loop once the caller has its answer.
template <class Work>
void Later(MainFrame& frame, Work work) {
    // A zero-time single shot runs the work on the next pass of the event loop; with the frame as
    // context, the work is dropped if the frame is destroyed first.
    QTimer::singleShot(0, &frame, std::move(work));
}

}  // namespace

void DesktopRequests::ShowFolders(const std::vector<std::string>& paths) {
    // The lambda captures paths by value, so it keeps its own copy for when it runs later.
    Later(frame_, [this, paths] {
        frame_.ActivePane().Logic().ReadFolder(NormalizePath(paths[0]));
        if (paths.size() > 1) frame_.InactivePane().Logic().ReadFolder(NormalizePath(paths[1]));
        BringForward();
    });
}

void DesktopRequests::ShowItems(const std::vector<std::string>& paths) {
    Later(frame_, [this, paths] {
        ShowItemsNow(paths);
        BringForward();
    });
}

void DesktopRequests::ShowItemProperties(const std::vector<std::string>& paths) {
    Later(frame_, [this, paths] {
        // The window is raised before Properties runs, so any dialog that command opens comes up
        // over it.
        BringForward();
        if (ShowItemsNow(paths)) frame_.Router().Execute(command::Properties);
    });
}

bool DesktopRequests::ShowItemsNow(const std::vector<std::string>& paths) {
    Pane& pane = frame_.ActivePane().Logic();
    const std::string first = NormalizePath(paths[0]);
    // If the first item cannot be browsed to, nothing is selected, and false keeps Properties from
    // running.
    if (!pane.Navigator().BrowseAndFocus(first)) return false;
    const std::string folder = ParentPath(first);
    for (std::size_t index = 1; index < paths.size(); ++index) {
        const std::string path = NormalizePath(paths[index]);
        // Items outside the first item's folder are skipped; each match is selected by its base
        // name.
        if (ParentPath(path) == folder) pane.FocusItemByName(CopyNames::BaseName(path), true);
    }
    // The first item is handled last, so it holds the focus after the others are selected.
    pane.FocusItemByName(CopyNames::BaseName(first), true);
    return true;
}

void DesktopRequests::BringForward() {
    // A minimized window is restored before it is raised and activated.
    if (frame_.isMinimized()) frame_.showNormal();
    frame_.raise();
    frame_.activateWindow();
}

}  // namespace quorvane
