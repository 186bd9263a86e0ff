#include "editor/HexViewModule.h"

#include "editor/EditorCommandIds.h"
#include "editor/EditorDoc.h"
#include "editor/EditorView.h"
#include "editor/FileViewport.h"
#include "ui/CommandTable.h"

namespace quorvane {

void HexViewModule::AddCommands(CommandTable& commands) {
    commands.Add({editor_command::Hexadecimal, "&Hexadecimal\tF4", {QKeySequence(Qt::Key_F4)},
                  "Toggle between the text and its hexadecimal dump",
                  [this](const CommandContext&) { Toggle(); },
                  [this] {
                      return CommandState{view_.IsReadOnly() && !view_.IsRichText(), view_.IsHexShown()};
                  }});
}

void HexViewModule::Toggle() {
    if (view_.IsHexShown())
        ShowText();
    else
        ShowDump();
}

void HexViewModule::ShowDump() {
    // The dump is painted row by row from the viewed bytes: at once, at any size.
    if (!view_.Document().HasPath() || !view_.ShowsFileModel()) return;
    if (view_.Viewport()->Model()->Length() == 0) return;
    view_.Viewport()->SetHexMode(true);
    view_.SetHexShown(true);
}

void HexViewModule::ShowText() {
    // The document reads the file again as it loads any file; when it cannot,
    // the dump stays.
    if (view_.Document().Open(view_.Document().Path())) view_.SetHexShown(false);
}

}  // namespace quorvane
