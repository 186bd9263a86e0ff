/*
 * Tracks Ctrl from its own press and release events and acts on a few keys, swallowing only
 * Ctrl+digit; every other key goes on to the control after its side effect.
 */
#include "editor/EditorKeyFilter.h"

#include "editor/TextEditing.h"
#include "editor/EditorSettings.h"

namespace quorvane {

bool EditorKeyFilter::OnKey(const EditorKeyEvent& event) {
    // In read-only mode nothing is tracked, so Insert does not toggle the indicator in the viewer.
    if (control_.IsReadOnly()) return false;
    if (event.release) {
        if (event.key == EditorKey::Control) ctrlHeld_ = false;
        return false;
    }
    switch (event.key) {
        case EditorKey::Control:
            ctrlHeld_ = true;
            return false;
        case EditorKey::Alt:
            // Alt clears the flag, so a digit typed after Alt reaches the control even with Ctrl
            // still down.
            ctrlHeld_ = false;
            return false;
        case EditorKey::Enter:
            // Typed after the control has broken the line.
            if (settings_.bAutoFill) {
                const std::string run = commands_.AutoIndentRun();
                if (!run.empty()) control_.PostTypedText(run);
            }
            return false;
        case EditorKey::Insert:
            if (!event.shift && !event.ctrl) overwrite_ = !overwrite_;
            return false;
        case EditorKey::Digit:
            if (!ctrlHeld_ || event.digit < 0 || event.digit > 9) return false;
            // The digit is swallowed even when no insertBlock_ callback is set.
            if (insertBlock_) insertBlock_(event.digit);
            return true;
        default:
            return false;
    }
}

}  // namespace quorvane
