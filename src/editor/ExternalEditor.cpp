/*
 * Decides which open requests go to the external editor and builds its argument words, the
 * configured command split into words with the path appended as one final word.
 */
#include "editor/ExternalEditor.h"

#include "core/CommandWords.h"

namespace quorvane {

bool UsesExternalEditor(const GeneralSettings& general, bool viewFlag, bool ctrlHeld) {
    if (!general.bUzeExternalEditor) return false;
    // With an external editor on, Ctrl swaps the choice: view flag 0 goes external unless Ctrl is
    // held, view flag 1 only with Ctrl.
    return viewFlag ? ctrlHeld : !ctrlHeld;
}

std::optional<std::vector<std::string>> ExternalEditorWords(const std::string& editorCommand, const std::string& path) {
    std::optional<std::vector<std::string>> words = SplitCommandWords(editorCommand);
    if (!words || words->empty()) return std::nullopt;
    words->push_back(path);
    return words;
}

std::string ExternalEditorFailureText(const std::string& editorCommand) {
    return "There was an error launching the external editor\n" + editorCommand + "\nUse the internal applet instead?";
}

}  // namespace quorvane
