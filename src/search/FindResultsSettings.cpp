#include "search/FindResultsSettings.h"

namespace quorvane {

std::shared_ptr<FindResultsSettings> FindResultsSettings::For(SettingsStore& store, SaveChain* chain) {
    // The windows and the exit-time save hold the record; once they are all
    // gone (a test's program run is over) the next window reads it afresh.
    static const SettingsStore* owner = nullptr;
    static std::weak_ptr<FindResultsSettings> shared;
    std::shared_ptr<FindResultsSettings> settings = shared.lock();
    if (settings && owner == &store) return settings;
    settings = std::make_shared<FindResultsSettings>();
    settings->windowRect = ReadWindowRect(store, kFindResultsSection);
    settings->szColumnWidths = store.ReadSettingString(kFindResultsSection, "szColumnWidths", "");
    settings->loaded = true;
    shared = settings;
    owner = &store;
    // The chain runs after the windows are gone: it shares the record.
    if (chain) chain->Join(SaveRank::FindResults, [settings](SettingsStore& target) { settings->Save(target); });
    return settings;
}

void FindResultsSettings::Save(SettingsStore& store) const {
    if (!loaded) return;
    if (windowRect.WasStored()) WriteWindowRect(store, kFindResultsSection, windowRect);
    if (!szColumnWidths.empty()) store.WriteSettingString(kFindResultsSection, "szColumnWidths", szColumnWidths);
}

}  // namespace quorvane
