#pragma once
// What the text search keeps for the whole run, program-wide: the three
// options of "Grep Settings" and the histories of the texts and the file
// types. Find text in files loads them when its dialog is first made and
// they are saved at exit only then; find files and the editor use the same
// values in memory without loading them (the editor may load the shared
// find history on its own first use, which then saves it too).
#include <memory>
#include <string_view>

#include "core/GeneralSettings.h"
#include "core/HistoryList.h"
#include "core/SaveChain.h"
#include "core/SettingsStore.h"
#include "core/SettingsTable.h"
#include "search/TextMatcher.h"

namespace quorvane {

inline constexpr std::string_view kGrepSettingsSection = "Grep Settings";
inline constexpr std::string_view kGrepFindHistorySection = "Grep Find History";
inline constexpr std::string_view kGrepFileTypesHistorySection = "Grep File Types History";
inline constexpr std::string_view kAllFileTypes = "*.*";

struct GrepOptions {
    // Every value at its default (from Table()).
    GrepOptions();

    bool bMatchCase;
    bool bWordsOnly;
    bool bSearchBinFiles;

    static const SettingsTable<GrepOptions>& Table();
    TextScanOptions ScanOptions() const { return {bMatchCase, bWordsOnly, bSearchBinFiles}; }

    bool operator==(const GrepOptions&) const = default;
};

class GrepSettings {
public:
    // Reads the options and the types history; an empty types history gets
    // "*.*". The find history is read unless a user of it already has.
    void Load(SettingsStore& store, int capacity);
    bool IsLoaded() const { return loaded_; }
    // Writes what was loaded in this run: the options and the types history
    // after Load, the find history whenever it was read.
    void Save(SettingsStore& store, int capacity) const;
    // Makes Save part of the exit-time save; the chain holds the settings,
    // as it runs after the windows that use them are gone.
    static void JoinSaveChain(std::shared_ptr<GrepSettings> settings, SaveChain& chain, const GeneralSettings& general);

    GrepOptions options;
    HistoryList& FindHistory() { return findHistory_; }
    HistoryList& FileTypesHistory() { return fileTypesHistory_; }

private:
    bool loaded_ = false;
    HistoryList findHistory_;
    HistoryList fileTypesHistory_;
};

}  // namespace quorvane
