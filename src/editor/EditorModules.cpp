#include "editor/EditorModule.h"

// The features wired into every editor view, in the order they hear events.
// Each feature adds one line to MakeEditorModules (and to the settings pair
// when it keeps process-wide records).

namespace quorvane {

std::vector<std::unique_ptr<EditorModule>> MakeEditorModules(CEditorView& /*view*/) {
    std::vector<std::unique_ptr<EditorModule>> modules;
    return modules;
}

void LoadEditorModuleSettings(SettingsStore& /*store*/) {}

void SaveEditorModuleSettings(SettingsStore& /*store*/) {}

}  // namespace quorvane
