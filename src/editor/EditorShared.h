#pragma once
// What all editor/viewer windows of the process share: the settings store
// and General Settings they read, the EditorSettings record, the find and
// replace histories. Settings are loaded by the first view; the save at exit
// writes only what was loaded in this run.
#include <functional>
#include <string_view>

#include "core/GeneralSettings.h"
#include "core/SaveChain.h"
#include "core/SettingsStore.h"
#include "editor/EditorSettings.h"
#include "core/HistoryList.h"

namespace quorvane {

inline constexpr std::string_view kFindHistorySection = "Grep Find History";
inline constexpr std::string_view kReplaceHistorySection = "Replace Text History";

class EditorShared {
public:
    EditorShared(SettingsStore& store, GeneralSettings& general);

    // Joins the exit-time save at the editor's rank.
    void JoinSaveChain(SaveChain& chain);
    // The editor's part of the exit-time save: settings, character format
    // and margins, the modules' records, then the replace history.
    void SaveAll(SettingsStore& store);

    SettingsStore& Store() { return store_; }
    GeneralSettings& General() { return general_; }
    int HistoryCapacity() const { return general_.nHistoryItems; }

    // How the editor modules' own records (AutoText) are loaded and saved
    // together with the settings.
    void SetModuleSettingsHooks(std::function<void(SettingsStore&)> load, std::function<void(SettingsStore&)> save) {
        loadModules_ = std::move(load);
        saveModules_ = std::move(save);
    }

    // The first view loads the settings (and the modules' records).
    void EnsureSettingsLoaded(const CharFormat& fixedFontFallback);
    bool SettingsLoaded() const { return settingsLoaded_; }
    EditorSettings& Settings() { return settings_; }

    // Loaded from the store on first use unless it was. The find history is
    // shared with find text in files: its owner can point the editor at its
    // list (nullptr: the editor's own again) and then saves it.
    HistoryList& FindHistory();
    void UseFindHistory(HistoryList* list) { findHistory_ = list ? list : &ownFindHistory_; }
    // Loaded when the first Replace dialog is made.
    HistoryList& ReplaceHistory();

private:
    SettingsStore& store_;
    GeneralSettings& general_;
    EditorSettings settings_;
    bool settingsLoaded_ = false;
    HistoryList ownFindHistory_;
    HistoryList* findHistory_ = &ownFindHistory_;
    HistoryList replaceHistory_;
    std::function<void(SettingsStore&)> loadModules_;
    std::function<void(SettingsStore&)> saveModules_;
};

}  // namespace quorvane
