#pragma once
// "Folder Data Settings": the sort order of the statistics windows, read on
// the first use of the command and written at exit only when it was read,
// and the placement of the last statistics window closed, kept in memory
// for the next window and written with it.
#include <memory>

#include "core/SaveChain.h"
#include "core/SettingEncodings.h"
#include "core/SettingsTable.h"
#include "search/FolderStatistics.h"

namespace quorvane {

inline constexpr const char* kFolderDataSection = "Folder Data Settings";

struct FolderDataSettings {
    // Every value at its default (from Table()).
    FolderDataSettings();

    int nSortBy;  // the sort command's id: SortName or SortSize
    WindowRect windowRect;
    bool loaded = false;

    static const SettingsTable<FolderDataSettings>& Table();
    FolderSort Sort() const;
    void SetSort(FolderSort sort);

    // The first call reads the section and joins the exit-time save (when
    // there is a chain); later calls do nothing.
    static void LoadOnce(const std::shared_ptr<FolderDataSettings>& settings, SettingsStore& store, SaveChain* chain);
    void Save(SettingsStore& store) const;
};

}  // namespace quorvane
