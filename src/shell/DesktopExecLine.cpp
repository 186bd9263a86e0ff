/*
 * Turns the split words of a desktop entry's Exec line into the argument vectors to start. Split
 * tokenizes the line, NamesProgram rejects a first word holding field codes, and Expand chooses
 * between three shapes: one run with the files appended, one run per file, or one run taking the
 * whole list. ExpandOnce builds one vector word by word, and ExpandInWord replaces codes inside a
 * single word. Split must run first, because Expand works on words and never sees quotes.
 */
#include "shell/DesktopExecLine.h"

#include "shell/FileListFormats.h"

namespace quorvane {
namespace {

bool IsFileCode(const std::string& word) { return word == "%f" || word == "%F" || word == "%u" || word == "%U"; }

// The first word that decides wins: a bare %F or %U means a list, and a word containing %f or %u
// means one file per run. For example, ["viewer", "%U"] gives false and ["viewer", "--open=%f"]
// gives true.
bool TakesOneFile(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        if (word == "%F" || word == "%U") return false;
        if (word.find("%f") != std::string::npos || word.find("%u") != std::string::npos) return true;
    }
    return false;
}

// Replaces the codes inside one word; a code for a list inside a longer word stands for nothing.
std::string ExpandInWord(const std::string& word, const std::string* file, const ExecContext& context) {
    // A '%' at the very end of the word is kept as it is. An unknown code drops both of its
    // characters, and %f or %u drops them too when there is no file. For example, "--file=%f" with
    // file "/a b" gives the single argument "--file=/a b".
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%' || i + 1 == word.size()) {
            out += word[i];
            continue;
        }
        char code = word[++i];
        if (code == '%') out += '%';
        else if (code == 'f' && file) out += *file;
        else if (code == 'u' && file) out += FileListFormats::PathToUri(*file);
        else if (code == 'c') out += context.name;
        else if (code == 'k') out += context.desktopFile;
    }
    return out;
}

// A file given here means a per-file run; null means either a list run or a run with no file. %F
// and %U give one argument per path, and %i gives two arguments or none.
std::vector<std::string> ExpandOnce(const std::vector<std::string>& words, const std::vector<std::string>& files,
                                    const std::string* file, const ExecContext& context) {
    std::vector<std::string> argv;
    for (const std::string& word : words) {
        if (word == "%F" || word == "%U") {
            for (const std::string& each : files) argv.push_back(word == "%F" ? each : FileListFormats::PathToUri(each));
        } else if (word == "%i") {
            if (!context.icon.empty()) {
                argv.push_back("--icon");
                argv.push_back(context.icon);
            }
        } else if ((word == "%f" || word == "%u") && !file) {
            // no file: the argument disappears
        } else {
            std::string expanded = ExpandInWord(word, file, context);
            // A word that held only codes, such as "%d" or "%c" with an empty name, is dropped. A
            // word that was empty from the start, written as "" in the line, stays as an empty
            // argument.
            bool onlyCodes = expanded.empty() && !word.empty();
            if (!onlyCodes) argv.push_back(std::move(expanded));
        }
    }
    return argv;
}

}  // namespace

// Each backslash pair becomes one character: \s, \n, \t and \r map to space, newline, tab and
// carriage return. Any other escaped character stands for itself, so "\\\\" becomes "\\". A lone
// backslash at the end is kept.
std::string DesktopExecLine::UnescapeValue(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        char next = value[++i];
        out += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    }
    return out;
}

std::optional<std::vector<std::string>> DesktopExecLine::Split(std::string_view exec) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        char c = exec[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < exec.size() && std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos) {
                word += exec[++i];
            } else {
                word += c;
            }
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) words.push_back(std::move(word));
            // The word was just moved from, so it is cleared to give it a known empty state before
            // the next word.
            word.clear();
            inWord = false;
        } else if (c == '"') {
            quoted = inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) return std::nullopt;
    if (inWord) words.push_back(std::move(word));
    return words;
}

// Each '%' must be followed by a second '%', and the pair is skipped. So "a%%b" passes, while "%f"
// and "a%" fail.
bool DesktopExecLine::NamesProgram(const std::vector<std::string>& words) {
    if (words.empty() || words.front().empty()) return false;
    const std::string& program = words.front();
    for (std::size_t i = 0; i < program.size(); ++i) {
        if (program[i] != '%') continue;
        if (i + 1 == program.size() || program[i + 1] != '%') return false;
        ++i;
    }
    return true;
}

std::vector<std::vector<std::string>> DesktopExecLine::Expand(const std::vector<std::string>& words,
                                                              const std::vector<std::string>& paths,
                                                              const ExecContext& context) {
    std::vector<std::vector<std::string>> runs;
    if (!NamesProgram(words)) return runs;
    bool anyFileCode = false;
    for (const std::string& word : words)
        if (IsFileCode(word) || word.find("%f") != std::string::npos || word.find("%u") != std::string::npos)
            anyFileCode = true;
    // Without a file code, the files are appended as plain arguments. For example, ["gedit"] with
    // /a and /b gives the single run ["gedit", "/a", "/b"].
    if (!anyFileCode) {
        std::vector<std::string> argv = ExpandOnce(words, paths, nullptr, context);
        argv.insert(argv.end(), paths.begin(), paths.end());
        runs.push_back(std::move(argv));
    } else if (TakesOneFile(words) && !paths.empty()) {
        for (const std::string& path : paths) runs.push_back(ExpandOnce(words, paths, &path, context));
    } else {
        // This is a list code, or a single-file code with no paths, in which case %f and %u drop
        // out and the program starts once.
        runs.push_back(ExpandOnce(words, paths, nullptr, context));
    }
    return runs;
}

}  // namespace quorvane
