/*
 * Builds the clipboard text of full paths joined by "\n", each optionally wrapped in single quotes
 * so a POSIX shell reads it as one word.
 */
#include "fileops/CopiedNames.h"

namespace quorvane {

std::string ShellQuoted(std::string_view path) {
    std::string quoted = "'";
    for (char c : path) {
        // A quote closes the quoting, adds an escaped quote and reopens: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string CopiedNamesText(const std::vector<std::string>& paths, bool shellQuoted) {
    std::string text;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i > 0) text += '\n';
        text += shellQuoted ? ShellQuoted(paths[i]) : paths[i];
    }
    return text;
}

}  // namespace quorvane
