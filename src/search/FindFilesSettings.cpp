#include "search/FindFilesSettings.h"

namespace quorvane {
namespace {

// A switch stored as a number: any non-zero number reads as 1.
int ZeroOrOne(int value) { return value != 0 ? 1 : 0; }

}  // namespace

const SettingsTable<FindFilesOptions>& FindFilesOptions::Table() {
    using S = FindFilesOptions;
    // A negative count or size is a damaged value: the default is taken.
    static const SettingsTable<FindFilesOptions> table{
        BoolSetting<S>{"bRecursiveFind", &S::bRecursiveFind, true},
        IntSetting<S>{.name = "nDateMethod", .field = &S::nDateMethod, .defaultValue = 0, .normalize = ZeroOrOne},
        IntSetting<S>{.name = "nDateHowManyBack", .field = &S::nDateHowManyBack, .defaultValue = 1, .minimum = 0},
        IntSetting<S>{.name = "nPrevDateUnits", .field = &S::nPrevDateUnits, .defaultValue = 0, .minimum = 0, .maximum = 2},
        IntSetting<S>{.name = "nSizeConstraint", .field = &S::nSizeConstraint, .defaultValue = 0, .normalize = ZeroOrOne},
        IntSetting<S>{.name = "nkByteSize", .field = &S::nkByteSize, .defaultValue = 10, .minimum = 0},
        BoolSetting<S>{"bAutoPadWildcard", &S::bAutoPadWildcard, true},
    };
    return table;
}

FindFilesOptions::FindFilesOptions() { Table().Reset(*this); }

void FindFilesSettings::LoadOnce(const std::shared_ptr<FindFilesSettings>& settings, SettingsStore& store,
                                 const GeneralSettings& general, SaveChain* chain) {
    if (settings->loaded_) return;
    FindFilesOptions::Table().Load(store, kFindFilesSection, settings->options);
    settings->lookInHistory_.Load(store, general.nHistoryItems, kFindFileLookInHistorySection);
    settings->loaded_ = true;
    // The chain runs after the dialogs and the frame are gone: it shares the settings.
    if (chain)
        chain->Join(SaveRank::FindFilesCriteria, [settings, &general](SettingsStore& target) {
            settings->Save(target, general.nHistoryItems);
        });
}

void FindFilesSettings::Save(SettingsStore& store, int historyCapacity) const {
    if (!loaded_) return;
    FindFilesOptions::Table().Save(store, kFindFilesSection, options);
    lookInHistory_.Save(store, historyCapacity, kFindFileLookInHistorySection);
}

}  // namespace quorvane
