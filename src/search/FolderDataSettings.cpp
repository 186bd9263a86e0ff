#include "search/FolderDataSettings.h"

#include "ui/CommandIds.h"

namespace quorvane {
namespace {

// Only by name is kept as it stands; any other number sorts by size.
int ValidSortBy(int value) { return value == command::SortName ? value : command::SortSize; }

}  // namespace

const SettingsTable<FolderDataSettings>& FolderDataSettings::Table() {
    using S = FolderDataSettings;
    static const SettingsTable<FolderDataSettings> table{
        IntSetting<S>{.name = "nSortBy", .field = &S::nSortBy, .defaultValue = command::SortSize, .normalize = ValidSortBy},
    };
    return table;
}

FolderDataSettings::FolderDataSettings() { Table().Reset(*this); }

FolderSort FolderDataSettings::Sort() const {
    return nSortBy == command::SortName ? FolderSort::Name : FolderSort::Size;
}

void FolderDataSettings::SetSort(FolderSort sort) {
    nSortBy = sort == FolderSort::Name ? command::SortName : command::SortSize;
}

void FolderDataSettings::LoadOnce(const std::shared_ptr<FolderDataSettings>& settings, SettingsStore& store,
                                  SaveChain* chain) {
    if (settings->loaded) return;
    Table().Load(store, kFolderDataSection, *settings);
    settings->windowRect = ReadWindowRect(store, kFolderDataSection);
    settings->loaded = true;
    // The chain runs after the windows and the frame are gone: it shares the record.
    if (chain) chain->Join(SaveRank::FolderData, [settings](SettingsStore& target) { settings->Save(target); });
}

void FolderDataSettings::Save(SettingsStore& store) const {
    if (!loaded) return;
    Table().Save(store, kFolderDataSection, *this);
    if (windowRect.WasStored()) WriteWindowRect(store, kFolderDataSection, windowRect);
}

}  // namespace quorvane
