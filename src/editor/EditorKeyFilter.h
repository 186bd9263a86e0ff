#pragma once
// The editor view's keyboard handling before the control's own: auto indent
// on Enter, the overwrite indicator on Insert, Ctrl+digit for AutoText, and
// the Ctrl-held flag that the digits need. Editor mode only.
#include <functional>

#include "editor/TextControl.h"

namespace quorvane {

class TextEditing;
struct EditorSettings;

class EditorKeyFilter {
public:
    using InsertBlock = std::function<void(int number)>;

    EditorKeyFilter(TextControl& control, TextEditing& commands, const EditorSettings& settings,
                    InsertBlock insertBlock)
        : control_(control), commands_(commands), settings_(settings), insertBlock_(std::move(insertBlock)) {}

    // True when the key is swallowed (the control does not see it).
    bool OnKey(const EditorKeyEvent& event);
    void OnFocusLost() { ctrlHeld_ = false; }

    bool OverwriteIndicator() const { return overwrite_; }
    bool CtrlHeld() const { return ctrlHeld_; }

private:
    TextControl& control_;
    TextEditing& commands_;
    const EditorSettings& settings_;
    InsertBlock insertBlock_;
    bool overwrite_ = false;
    bool ctrlHeld_ = false;
};

}  // namespace quorvane
