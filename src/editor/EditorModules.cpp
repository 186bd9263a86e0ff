#include "editor/EditorModule.h"

#include "editor/AutoTextModule.h"
#include "editor/EditingCommandsModule.h"
#include "editor/HexViewModule.h"

// The features wired into every editor view, in the order they hear events.
// Each feature adds one line to MakeEditorModules (and to the settings pair
// when it keeps process-wide records).

namespace quorvane {

std::vector<std::unique_ptr<EditorModule>> MakeEditorModules(EditorView& view) {
    std::vector<std::unique_ptr<EditorModule>> modules;
    modules.push_back(std::make_unique<EditingCommandsModule>(view));
    modules.push_back(std::make_unique<HexViewModule>(view));
    modules.push_back(std::make_unique<AutoTextModule>(view));
    return modules;
}

void LoadEditorModuleSettings(SettingsStore& store) { LoadAutoTextBlocks(store); }

void SaveEditorModuleSettings(SettingsStore& store) { SaveAutoTextBlocks(store); }

}  // namespace quorvane
