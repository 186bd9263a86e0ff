#pragma once
// The "&Hexadecimal" command of the viewer: switches the text control
// between the file's text and its hex dump, built from the file on disc with
// progress and Esc abort in the editor window's own status bar.
#include "editor/EditorModule.h"

namespace quorvane {

class EditorView;

class HexViewModule : public EditorModule {
public:
    explicit HexViewModule(EditorView& view) : view_(view) {}

    void AddCommands(CommandTable& commands) override;

    // Dump shown: back to the text; text shown: to the dump.
    void Toggle();

private:
    void ShowDump();
    void ShowText();

    EditorView& view_;
};

}  // namespace quorvane
