#pragma once
// The values of "Find File/Folder Settings" that the results windows own:
// the placement of the last results window closed ("szWindowRect") and its
// column widths ("szColumnWidths"), read when the first results window opens
// and written at exit only when they were read. The other values of the
// section belong to the Find files dialog. One record per settings store,
// shared by every results window of the run.
#include <memory>
#include <string>

#include "core/SaveChain.h"
#include "core/SettingEncodings.h"
#include "panes/SortKey.h"

namespace quorvane {

inline constexpr const char* kFindResultsSection = "Find File/Folder Settings";

struct FindResultsSettings {
    WindowRect windowRect;
    std::string szColumnWidths;
    bool loaded = false;
    // Not stored: the next window of the run sorts as the last one was told to.
    SortKey sortKey = SortKey::Folder;
    bool ascending = true;

    // The record of store, read on the first call; it joins the exit-time
    // save of chain (when there is one) then. Without a chain it lives while
    // a window holds it.
    static std::shared_ptr<FindResultsSettings> For(SettingsStore& store, SaveChain* chain);
    void Save(SettingsStore& store) const;
};

}  // namespace quorvane
