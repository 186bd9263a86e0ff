#pragma once
// A feature of the editor window that lives beside the view (editing
// commands, hex view, AutoText): it adds its commands to the view's table
// and hears the view's events. EditorModules.cpp makes the modules of each
// view, in order; that one list is where a new feature is wired in.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/TextControl.h"

namespace quorvane {

class EditorView;
class CommandTable;
class SettingsStore;

class EditorModule {
public:
    virtual ~EditorModule() = default;

    // Called once while the view builds its command table.
    virtual void AddCommands(CommandTable& /*commands*/) {}
    // After the view, its control and the frame exist (apply stored looks here).
    virtual void OnViewCreated() {}
    // After a file was loaded as text (not after the hex dump was loaded).
    virtual void AfterTextLoaded() {}
    // Keys before the control sees them; true swallows the key.
    virtual bool OnKeyFilter(const EditorKeyEvent& /*event*/) { return false; }
    virtual void OnFocusLost() {}
    // A menu caption that changes at run time (shown when its menu opens);
    // nullopt keeps the table's caption.
    virtual std::optional<std::string> MenuCaption(int /*commandId*/) const { return std::nullopt; }
};

// The modules of one view, in the order they hear events.
std::vector<std::unique_ptr<EditorModule>> MakeEditorModules(EditorView& view);

// Process-wide records of the modules, loaded with the editor settings by the
// first view and saved after them at exit (AutoText blocks).
void LoadEditorModuleSettings(SettingsStore& store);
void SaveEditorModuleSettings(SettingsStore& store);

}  // namespace quorvane
