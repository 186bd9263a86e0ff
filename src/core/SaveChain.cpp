#include "core/SaveChain.h"

namespace quorvane {

void SaveChain::SaveAllSettings(SettingsStore& store, const GeneralSettings& settings) const {
    store.WriteSettingInt(kGeneralSettingsSection, "bSaveSettings", settings.bSaveSettings);
    if (settings.bSaveSettings != 0) {
        settings.SaveValues(store);
        for (const auto& [rank, operation] : operations_) operation(store);
    }
    store.Flush();
}

}  // namespace quorvane
