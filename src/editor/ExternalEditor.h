#pragma once
// The external editor branch of OpenInEditor: which requests it takes, and
// the words that start it. The configured command is read by the shell's
// word rules (so "code --wait" or a quoted path with blanks work) and the
// file's path is added as one word of its own, whatever bytes it holds: the
// same as the editor command, a blank and the path in double quotes, minus
// what a name with quotes or a "$" could do to that text.
#include <optional>
#include <string>
#include <vector>

#include "core/GeneralSettings.h"

namespace quorvane {

// F4 (view flag 0) and Ctrl+F3 (view flag 1 with Ctrl) go to the external
// editor when one is chosen; F3 and Ctrl+F4 to the internal applet.
bool UsesExternalEditor(const GeneralSettings& general, bool viewFlag, bool ctrlHeld);

// The program and its arguments; nullopt when the command is blank or leaves a quote open.
std::optional<std::vector<std::string>> ExternalEditorWords(const std::string& editorCommand, const std::string& path);

// "There was an error launching the external editor\n%1\nUse the internal applet instead?"
std::string ExternalEditorFailureText(const std::string& editorCommand);

}  // namespace quorvane
