/*
 * Holds the editor state that all windows share, and loads the settings and histories only when
 * they are first needed. The exit-time save writes back only what was loaded, so a run that opened
 * no editor leaves the stored values as they were.
 */
#include "editor/EditorShared.h"

namespace quorvane {

EditorShared::EditorShared(SettingsStore& store, GeneralSettings& general) : store_(store), general_(general) {}

void EditorShared::JoinSaveChain(SaveChain& chain) {
    // The lambda captures this, so the object must outlive the save chain's call at exit.
    chain.Join(SaveRank::Editor, [this](SettingsStore& store) { SaveAll(store); });
}

void EditorShared::SaveAll(SettingsStore& store) {
    // Saving settings that were never loaded would overwrite the stored values with defaults.
    if (settingsLoaded_) {
        settings_.Save(store);
        if (saveModules_) saveModules_(store);
    }
    if (replaceHistory_.IsLoaded()) replaceHistory_.Save(store, HistoryCapacity(), kReplaceHistorySection);
    // The find history is written here only while the editor owns it. A borrowed list is left for
    // its owner to save.
    if (findHistory_ == &ownFindHistory_ && ownFindHistory_.IsLoaded())
        ownFindHistory_.Save(store, HistoryCapacity(), kFindHistorySection);
}

void EditorShared::EnsureSettingsLoaded(const CharFormat& fixedFontFallback) {
    if (settingsLoaded_) return;
    settings_.Load(store_, fixedFontFallback);
    if (loadModules_) loadModules_(store_);
    // The flag is set only after the load, so every later view skips straight past the load.
    settingsLoaded_ = true;
}

HistoryList& EditorShared::FindHistory() {
    if (!findHistory_->IsLoaded()) findHistory_->Load(store_, HistoryCapacity(), kFindHistorySection);
    return *findHistory_;
}

HistoryList& EditorShared::ReplaceHistory() {
    if (!replaceHistory_.IsLoaded()) replaceHistory_.Load(store_, HistoryCapacity(), kReplaceHistorySection);
    return replaceHistory_;
}

}  // namespace quorvane
