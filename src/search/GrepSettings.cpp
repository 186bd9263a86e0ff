/*
 * Binds the three grep options to their setting names and defaults in one static table, which the
 * constructor, Load and Save all go through. GrepSettings loads the options and both histories,
 * and the exit-time save chain writes back only what was loaded.
 */
#include "search/GrepSettings.h"

namespace quorvane {

const SettingsTable<GrepOptions>& GrepOptions::Table() {
    using S = GrepOptions;
    // The table is built on the first call and shared by every GrepOptions.
    static const SettingsTable<GrepOptions> table{
        BoolSetting<S>{"bMatchCase", &S::bMatchCase, false},
        BoolSetting<S>{"bWordsOnly", &S::bWordsOnly, false},
        BoolSetting<S>{"bSearchBinFiles", &S::bSearchBinFiles, false},
    };
    return table;
}

GrepOptions::GrepOptions() { Table().Reset(*this); }

void GrepSettings::Load(SettingsStore& store, int capacity) {
    GrepOptions::Table().Load(store, kGrepSettingsSection, options);
    // When another user has already loaded the find history, it is not read again, so its
    // in-memory entries are not replaced by the stored ones.
    if (!findHistory_.IsLoaded()) findHistory_.Load(store, capacity, kGrepFindHistorySection);
    fileTypesHistory_.Load(store, capacity, kGrepFileTypesHistorySection);
    if (fileTypesHistory_.Empty()) fileTypesHistory_.Add(capacity, kAllFileTypes);
    loaded_ = true;
}

void GrepSettings::Save(SettingsStore& store, int capacity) const {
    // Without Load, the options and the types history hold defaults, and writing them would
    // overwrite the stored values.
    if (loaded_) {
        GrepOptions::Table().Save(store, kGrepSettingsSection, options);
        fileTypesHistory_.Save(store, capacity, kGrepFileTypesHistorySection);
    }
    if (findHistory_.IsLoaded()) findHistory_.Save(store, capacity, kGrepFindHistorySection);
}

void GrepSettings::JoinSaveChain(std::shared_ptr<GrepSettings> settings, SaveChain& chain,
                                 const GeneralSettings& general) {
    // The lambda keeps the settings alive through the shared_ptr. general is captured by
    // reference, so it must still exist when the chain runs.
    chain.Join(SaveRank::FindTextInFiles, [settings = std::move(settings), &general](SettingsStore& store) {
        settings->Save(store, general.nHistoryItems);
    });
}

}  // namespace quorvane
