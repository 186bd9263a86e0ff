#pragma once
// Keeps a pane's folder watcher from reporting changes for its lifetime (the
// folder's change-reporting flag cleared), for a command that changes the
// folder itself and refreshes the pane afterwards: only that refresh runs.
#include "panes/Pane.h"

namespace quorvane {

class PausedFolderWatcher {
public:
    // The folder (and its watcher) is asked afresh at the end: it may have been replaced meanwhile.
    explicit PausedFolderWatcher(Pane& pane) : pane_(pane) { pane_.SetChangeReports(false); }
    ~PausedFolderWatcher() { pane_.SetChangeReports(true); }
    PausedFolderWatcher(const PausedFolderWatcher&) = delete;
    PausedFolderWatcher& operator=(const PausedFolderWatcher&) = delete;

private:
    Pane& pane_;
};

}  // namespace quorvane
