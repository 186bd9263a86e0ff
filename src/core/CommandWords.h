#pragma once
// How a command line is read without a shell: words separated by blanks
// (space, tab, line feed), 'single quotes' taking everything literally,
// "double quotes" where a backslash escapes $ ` " \ and a line feed, and a
// backslash outside quotes escaping any character. These are the rules of
// the POSIX shell, so a shell-quoted text (fileops/CopiedNames.h) makes one word of
// any bytes for the splitter and for /bin/sh alike.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

enum class Quoting { None, Single, Double };

// One piece of a command line: a quote mark (which changes the quoting), a
// backslash escape (two characters, the second taken literally), or one
// plain character.
struct LinePiece {
    std::size_t length = 1;
    bool quoteMark = false;
    bool escaped = false;
};

// The piece at `at`; quoting is the state before it and is updated past it.
LinePiece NextLinePiece(std::string_view line, std::size_t at, Quoting& quoting);

bool IsCommandBlank(char c);

// The words of the line; nullopt when a quote is left open.
std::optional<std::vector<std::string>> SplitCommandWords(std::string_view line);

}  // namespace quorvane
