/*
 * Replaces the pane macros in a typed command in one walk over it. The shared quoting scanner
 * splits the command into pieces, and each value is written as one shell word that fits the
 * quoting it lands in.
 */
#include "frame/CommandMacros.h"

#include <cctype>

#include "fileops/CopiedNames.h"
#include "core/CommandWords.h"

namespace quorvane {
namespace {

const std::string* MacroValue(char letter, const MacroValues& values) {
    switch (letter) {
        case 'L': return &values.left;
        case 'R': return &values.right;
        case 'P': return &values.active;
        case 'I': return &values.inactive;
        // With no focused name this returns null, so "$N" is copied as typed.
        case 'N': return values.focusedName ? &*values.focusedName : nullptr;
        default: return nullptr;
    }
}

bool ContinuesName(std::string_view text, std::size_t at) {
    // The byte after the macro letter decides: "$PATH" has 'A' there, so it is no macro.
    return at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_');
}

// The value as one word in the quoting it lands in: an open quote is closed around it.
std::string QuotedFor(Quoting quoting, const std::string& value) {
    const std::string word = ShellQuoted(value);
    // The open quote is closed before ShellQuoted's word and reopened after it, so the word's own
    // quoting applies in the middle of a quoted string.
    if (quoting == Quoting::Single) return "'" + word + "'";
    if (quoting == Quoting::Double) return "\"" + word + "\"";
    return word;
}

}  // namespace

std::string ReplaceCommandMacros(std::string_view command, const MacroValues& values) {
    std::string out;
    Quoting quoting = Quoting::None;
    bool wordEmpty = true;  // nothing of the current word written yet (quote marks aside)
    for (std::size_t at = 0; at < command.size();) {
        // NextLinePiece may change quoting, so the state before this piece is kept for the value's
        // quoting.
        const Quoting before = quoting;
        const LinePiece piece = NextLinePiece(command, at, quoting);
        const char c = command[at];
        const std::string* value = nullptr;
        // Quote marks and escaped characters never start a macro, and at + 1 < size keeps a
        // trailing "$" as text.
        if (!piece.quoteMark && !piece.escaped && c == '$' && at + 1 < command.size() && !ContinuesName(command, at + 2))
            value = MacroValue(command[at + 1], values);
        if (value) {
            // Only $N that begins a word gets "./": with the name "-rf", "$N" becomes ./-rf while
            // "x$N" stays x-rf.
            const bool optionLike = wordEmpty && command[at + 1] == 'N' && !value->empty() && value->front() == '-';
            out += QuotedFor(before, optionLike ? "./" + *value : *value);
            wordEmpty = false;
            at += 2;
            continue;
        }
        // A blank outside quotes starts a new word, and quote marks leave the state alone, so "$N"
        // inside double quotes after a blank still begins a word.
        if (!piece.quoteMark) wordEmpty = before == Quoting::None && IsCommandBlank(c);
        out.append(command.substr(at, piece.length));
        at += piece.length;
    }
    return out;
}

}  // namespace quorvane
