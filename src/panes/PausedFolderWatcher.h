#pragma once
// Keeps a pane's folder watcher from reporting changes for its lifetime (the
// folder's change-reporting flag cleared), for a command that changes the
// folder itself and refreshes the pane afterwards: only that refresh runs.
#include "panes/Pane.h"

namespace quorvane {

class PausedFolderWatcher {
public:
    explicit PausedFolderWatcher(Pane& pane) : pane_(pane) { Enable(false); }
    ~PausedFolderWatcher() { Enable(true); }
    PausedFolderWatcher(const PausedFolderWatcher&) = delete;
    PausedFolderWatcher& operator=(const PausedFolderWatcher&) = delete;

private:
    // Asked afresh each time: the folder (and its watcher) may have been replaced meanwhile.
    void Enable(bool enabled) {
        if (PaneFolder* folder = pane_.Folder(); folder && folder->Watcher())
            folder->Watcher()->SetNotificationsEnabled(enabled);
    }

    Pane& pane_;
};

}  // namespace quorvane
