/*
 * Turns a batch template into script text. The template is split at commas into trimmed lines, and
 * for each item path every line is expanded: $ letters become parts of the path or folders from
 * BatchFolders, and $ digit runs become a counter. BuildBatchScript puts a header first and ends
 * every expanded line with a newline.
 */
#include "fileops/BatchTemplate.h"

namespace quorvane {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Gives the folder part of the path: "/a" gives "/", "a/b" gives "a", and a bare name gives empty.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The value of $c for the item; empty when c names nothing or yields nothing.
std::string LetterValue(char c, const std::string& path, const BatchFolders& folders) {
    // For "/src/main.tar.gz": N is main.tar.gz, B is main.tar, E is gz and P is /src; a name
    // without a dot has an empty E.
    const std::string name = NameOf(path);
    const std::size_t dot = name.rfind('.');
    switch (c) {
        case 'N': return name;
        case 'B': return dot == std::string::npos ? name : name.substr(0, dot);
        case 'E': return dot == std::string::npos ? std::string() : name.substr(dot + 1);
        case 'P': return FolderOf(path);
        case 'L': return folders.first;
        case 'R': return folders.second;
        case 'I': return folders.inactive;
        default: return {};
    }
}

// The counter for the digit run: its value plus the item counter, zero-padded to the run's length.
std::string CounterValue(std::string_view digits, int counter) {
    unsigned long long value = 0;
    for (char digit : digits) {
        // A run too long for a number saturates rather than wrapping around.
        if (value > 1'000'000'000'000'000ULL) break;
        value = value * 10 + static_cast<unsigned>(digit - '0');
    }
    std::string text = std::to_string(value + static_cast<unsigned long long>(counter));
    // The result is zero-padded only, never cut: "$007" with counter 4 gives "011", and "$9" with
    // counter 3 gives "12".
    if (text.size() < digits.size()) text.insert(0, digits.size() - text.size(), '0');
    return text;
}

}  // namespace

// Only leading blanks are removed; trailing ones stay.
std::string TrimBatchTemplate(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return std::string(text);
}

// Example: " cp $N , ,echo" gives "cp $N" and "echo"; empty parts are dropped, so blanks and
// commas alone give no lines.
std::vector<std::string> SplitBatchTemplate(std::string_view text) {
    std::vector<std::string> lines;
    while (true) {
        const std::size_t comma = text.find(',');
        std::string_view part = Trimmed(text.substr(0, comma));
        if (!part.empty()) lines.emplace_back(part);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return lines;
}

std::string ExpandBatchLine(std::string_view line, const std::string& path, const BatchFolders& folders, int counter) {
    std::string out;
    std::size_t at = 0;
    // The limit is checked before each step, so one value may overshoot it; the resize below cuts
    // it back.
    while (at < line.size() && out.size() < kBatchLineLimit) {
        // A character other than $, or a $ ending the line, is copied as it is.
        if (line[at] != '$' || at + 1 >= line.size()) {
            out += line[at++];
            continue;
        }
        const char c = line[at + 1];
        std::string value = LetterValue(c, path, folders);
        std::size_t skip = 2;
        // Digits never name a letter, so a digit after $ always reaches the counter; skip then
        // covers the $ and the whole run.
        if (value.empty() && IsDigit(c)) {
            std::size_t end = at + 1;
            while (end < line.size() && IsDigit(line[end])) ++end;
            value = CounterValue(line.substr(at + 1, end - at - 1), counter);
            skip = end - at;
        }
        // An empty value, such as $E for a name without a dot, keeps the $ and the letter as
        // written.
        if (value.empty()) {
            out += line[at++];  // the placeholder text stays
            continue;
        }
        out += value;
        at += skip;
    }
    if (out.size() > kBatchLineLimit) out.resize(kBatchLineLimit);
    return out;
}

std::string BuildBatchScript(const std::vector<std::string>& lines, const std::vector<std::string>& paths,
                             const BatchFolders& folders) {
    std::string script = kBatchScriptHeader;
    // The counter starts at 0 and stays the same for every line of one item, so $1 gives 1, 2 and
    // 3 for the first three items.
    int counter = 0;
    for (const std::string& path : paths) {
        for (const std::string& line : lines) {
            script += ExpandBatchLine(line, path, folders, counter);
            script += '\n';
        }
        ++counter;
    }
    return script;
}

}  // namespace quorvane
