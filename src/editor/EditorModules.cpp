#include "editor/EditorModule.h"

#include "editor/AutoTextModule.h"
#include "editor/EditingCommandsModule.h"
#include "editor/HexViewModule.h"

// The features wired into every editor view, in the order they hear events.
// Each feature adds one line to MakeEditorModules (and to the settings pair
// when it keeps process-wide records).

namespace quorvane {

std::vector<std::unique_ptr<EditorModule>> MakeEditorModules(CEditorView& view) {
    std::vector<std::unique_ptr<EditorModule>> modules;
    modules.push_back(std::make_unique<CEditingCommandsModule>(view));
    modules.push_back(std::make_unique<CHexViewModule>(view));
    modules.push_back(std::make_unique<CAutoTextModule>(view));
    return modules;
}

void LoadEditorModuleSettings(SettingsStore& store) { LoadAutoTextBlocks(store); }

void SaveEditorModuleSettings(SettingsStore& store) { SaveAutoTextBlocks(store); }

}  // namespace quorvane
