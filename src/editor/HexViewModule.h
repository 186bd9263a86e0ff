#pragma once
// The "&Hexadecimal" command of the viewer: switches between the file's text
// and its hex dump, painted row by row from the same bytes of the file, so it
// shows at once at any size.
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
