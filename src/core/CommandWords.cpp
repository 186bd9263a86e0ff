/*
 * Splits a command line into words by POSIX shell quoting. NextLinePiece classifies the piece at
 * each position and carries the quoting state forward. SplitCommandWords feeds it positions in
 * turn and uses the state before each piece to tell a separating blank from a quoted one.
 */
#include "core/CommandWords.h"

namespace quorvane {
namespace {

bool EscapableInDoubleQuotes(char c) { return c == '$' || c == '`' || c == '"' || c == '\\' || c == '\n'; }

}  // namespace

bool IsCommandBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

LinePiece NextLinePiece(std::string_view line, std::size_t at, Quoting& quoting) {
    const char c = line[at];
    const bool hasNext = at + 1 < line.size();
    switch (quoting) {
        case Quoting::None:
            if (c == '\'' || c == '"') {
                quoting = c == '\'' ? Quoting::Single : Quoting::Double;
                return {1, true, false};
            }
            // A trailing backslash with nothing after it is a plain character and stays in the
            // word.
            if (c == '\\' && hasNext) return {2, false, true};
            return {};
        case Quoting::Single:
            if (c == '\'') {
                quoting = Quoting::None;
                return {1, true, false};
            }
            return {};
        case Quoting::Double:
            if (c == '"') {
                quoting = Quoting::None;
                return {1, true, false};
            }
            // A backslash before any other character stays literal: it goes out as a plain piece,
            // and the next character follows on its own.
            if (c == '\\' && hasNext && EscapableInDoubleQuotes(line[at + 1])) return {2, false, true};
            return {};
    }
    return {};
}

std::optional<std::vector<std::string>> SplitCommandWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;  // a quote pair alone makes a word: '' is the empty argument
    Quoting quoting = Quoting::None;
    for (std::size_t at = 0; at < line.size();) {
        const Quoting before = quoting;
        const LinePiece piece = NextLinePiece(line, at, quoting);
        const char c = line[at];
        if (piece.quoteMark) {
            inWord = true;
        } else if (piece.escaped) {
            // A backslash before a line feed joins the lines.
            if (line[at + 1] != '\n') word += line[at + 1];
            inWord = true;
        } else if (before == Quoting::None && IsCommandBlank(c)) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
        at += piece.length;
    }
    if (quoting != Quoting::None) return std::nullopt;
    if (inWord) words.push_back(std::move(word));
    return words;
}

}  // namespace quorvane
