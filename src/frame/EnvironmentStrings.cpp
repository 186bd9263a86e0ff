/*
 * Expands %NAME% references in a text by looking each name up through a caller-supplied function,
 * with the process environment as the usual source. In command-line mode the text is walked in
 * pieces given by NextLinePiece, which also tracks the quoting state, so quote marks, escapes and
 * single-quoted runs are told apart from plain text.
 */
#include "frame/EnvironmentStrings.h"

#include <cstdlib>

#include "core/CommandWords.h"

namespace quorvane {
namespace {

// Names end at the next "%"; in a command line they may not hide a quote or an escape.
bool IsVariableName(std::string_view name, bool commandLine) {
    // A name with "=" is refused, since an environment entry's name ends at its first "=".
    if (name.empty() || name.find('=') != std::string_view::npos) return false;
    return !commandLine || name.find_first_of("'\"\\") == std::string_view::npos;
}

}  // namespace

// std::getenv yields null for an unset variable, which becomes nullopt here; a set variable's text
// is copied into the returned string.
std::optional<std::string> ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// For example, "50%" gives false and "a%b%" gives true.
bool HasPercentPair(std::string_view text) {
    const std::size_t first = text.find('%');
    return first != std::string_view::npos && text.find('%', first + 1) != std::string_view::npos;
}

std::string ExpandEnvironmentStrings(std::string_view text, bool commandLine, const EnvironmentLookup& lookup) {
    std::string out;
    Quoting quoting = Quoting::None;
    for (std::size_t at = 0; at < text.size();) {
        const Quoting before = quoting;
        const LinePiece piece = commandLine ? NextLinePiece(text, at, quoting) : LinePiece{};
        // The quoting state from before the piece decides, so a "%" inside single quotes is copied
        // as text.
        const bool isReference = text[at] == '%' && !piece.quoteMark && !piece.escaped && before != Quoting::Single;
        const std::size_t close = isReference ? text.find('%', at + 1) : std::string_view::npos;
        if (close != std::string_view::npos) {
            // For "a%HOME%b" with HOME=/h, the name is "HOME", the output becomes "a/hb" and the
            // scan resumes after the closing "%".
            const std::string_view name = text.substr(at + 1, close - at - 1);
            std::optional<std::string> value =
                IsVariableName(name, commandLine) ? lookup(std::string(name)) : std::nullopt;
            if (value) {
                out += *value;
                at = close + 1;
                continue;
            }
        }
        out.append(text.substr(at, piece.length));
        at += piece.length;
    }
    return out;
}

}  // namespace quorvane
