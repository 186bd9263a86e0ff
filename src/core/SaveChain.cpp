#include "core/SaveChain.h"

namespace quorvane {

void SaveChain::SaveAllSettings(SettingsStore& store, const GeneralSettings& settings) const {
    // Written whatever its value, so switching saving off is itself kept; Flush runs in either
    // case.
    GeneralSettings::Table().SaveOnly(store, kGeneralSettingsSection, settings, "bSaveSettings");
    if (settings.bSaveSettings) {
        settings.SaveValues(store);
        for (const auto& [rank, operation] : operations_) operation(store);
    }
    store.Flush();
}

}  // namespace quorvane
