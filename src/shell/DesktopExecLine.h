#pragma once
// The Exec line of a freedesktop desktop entry turned into argument vectors
// without a shell: words split by its quoting rules (double quotes, with "\"
// escaping '"', '`', '$' and '\' inside them), then the field codes replaced
// by whole arguments: %f and %u start one process per file, %F and %U pass
// every file, %c the name, %k the entry's file, %i "--icon" and the icon,
// %% a percent sign; the deprecated codes vanish. A file name is passed as
// its bytes, so nothing in it can become an option or a second command.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct ExecContext {
    std::string name;         // Name of the entry
    std::string icon;         // Icon of the entry, may be empty
    std::string desktopFile;  // path of the entry's file
};

class DesktopExecLine {
public:
    // nullopt when the quoting is broken (an unterminated quote).
    static std::optional<std::vector<std::string>> Split(std::string_view exec);
    // True when the first word names the program: not empty and free of field
    // codes ("%%" is a percent sign). Otherwise a code could put a selected
    // file where the program belongs, and the file would run.
    static bool NamesProgram(const std::vector<std::string>& words);
    // The argument vectors to start, one per process; empty unless NamesProgram.
    // An Exec line without a file code gets the files appended.
    static std::vector<std::vector<std::string>> Expand(const std::vector<std::string>& words,
                                                        const std::vector<std::string>& paths, const ExecContext& context);
    // Unescapes a desktop entry string value: \s \n \t \r \\.
    static std::string UnescapeValue(std::string_view value);
};

}  // namespace quorvane
