#pragma once
// The editing commands of the editor window (undo, clipboard, overwrite,
// delete line, date/time, brace matching, goto line, bookmark, font, tab
// width, colours, word wrap, auto indent, indent/outdent) with their
// accelerators and enabling, and the view's key handling before the control.
#include <memory>

#include "editor/TextEditing.h"
#include "editor/EditorKeyFilter.h"
#include "editor/EditorModule.h"

namespace quorvane {

class EditorView;

class EditingCommandsModule : public EditorModule {
public:
    explicit EditingCommandsModule(EditorView& view);

    void AddCommands(CommandTable& commands) override;
    void OnViewCreated() override;
    void AfterTextLoaded() override;
    bool OnKeyFilter(const EditorKeyEvent& event) override;
    void OnFocusLost() override;

    TextEditing& Editing() { return editing_; }

    // The commands that need a dialog, each a step of its own.
    void GotoLine();
    void TabWidth();
    void SetFont();
    void SetColors();
    void InsertDateTime();

private:
    void AddClipboardCommands(CommandTable& commands);
    void AddEditCommands(CommandTable& commands);
    void AddNavigationCommands(CommandTable& commands);
    void AddLookCommands(CommandTable& commands);
    void SyncViewState();
    bool EditorMode() const;

    EditorView& view_;
    TextEditing editing_;
    EditorKeyFilter keyFilter_;
};

}  // namespace quorvane
