#pragma once
// "Find File/Folder Settings": the Find files criteria that outlive one
// dialog (subfolders, the date method and span, the size limit) and the
// "FindFile LookIn History". Read on the first use of the dialog and written
// at exit only when they were read. Between dialogs of one run the values
// live here, so the next dialog starts with the last ones. The results
// window keeps its placement and column widths in the same section; those
// values are its own and are never written from here.
#include <memory>

#include "core/GeneralSettings.h"
#include "core/HistoryList.h"
#include "core/SaveChain.h"
#include "core/SettingsStore.h"
#include "core/SettingsTable.h"

namespace quorvane {

inline constexpr const char* kFindFilesSection = "Find File/Folder Settings";
inline constexpr const char* kFindFileLookInHistorySection = "FindFile LookIn History";

struct FindFilesOptions {
    // Every value at its default (from Table()).
    FindFilesOptions();

    bool bRecursiveFind;
    int nDateMethod;       // 0 "Between", 1 "During the previous"
    int nDateHowManyBack;  // N for "During the previous"
    int nPrevDateUnits;    // 0 hours, 1 days, 2 months
    int nSizeConstraint;   // 0 "at least", 1 "at most"
    int nkByteSize;        // the size limit in kilobytes
    bool bAutoPadWildcard;  // plain names become "*name*"; no control shows it

    static const SettingsTable<FindFilesOptions>& Table();

    bool operator==(const FindFilesOptions&) const = default;
};

class FindFilesSettings {
public:
    // The first call reads the section and the look-in history and joins the
    // exit-time save (when there is a chain); later calls do nothing.
    static void LoadOnce(const std::shared_ptr<FindFilesSettings>& settings, SettingsStore& store,
                         const GeneralSettings& general, SaveChain* chain);
    bool IsLoaded() const { return loaded_; }
    // Writes the values and the history when they were read in this run.
    void Save(SettingsStore& store, int historyCapacity) const;

    FindFilesOptions options;
    HistoryList& LookInHistory() { return lookInHistory_; }

private:
    bool loaded_ = false;
    HistoryList lookInHistory_;
};

}  // namespace quorvane
