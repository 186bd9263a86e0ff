#include "rankplugin/AnswerLine.h"

namespace rankvue {
namespace {

int GetTextCharacter(std::FILE* file) {
    const int c = std::getc(file);
    if (c != '\r') return c;
    const int next = std::getc(file);
    if (next == '\n') return '\n';
    if (next != EOF) std::ungetc(next, file);
    return c;
}

// One line as a bounded fgets reads it: up to the limit, line end included.
// False at the end of the file with nothing read.
bool ReadTextLine(std::FILE* file, std::string& line) {
    line.clear();
    while (line.size() < kAnswerLineLimit) {
        const int c = GetTextCharacter(file);
        if (c == EOF) break;
        line += char(c);
        if (c == '\n') break;
    }
    if (line.empty()) return false;
    // A C string ends at its first zero byte.
    line.resize(line.find('\0') == std::string::npos ? line.size() : line.find('\0'));
    return true;
}

}  // namespace

std::string ReadAnswerLine(std::FILE* answer) {
    std::string result;
    std::string line;
    while (ReadTextLine(answer, line)) {
        result = line;
        if (result.size() >= kMeaningfulLineLength) break;
    }
    return result;
}

}  // namespace rankvue
