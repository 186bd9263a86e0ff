#pragma once
// Batch scripts: a command template of comma-separated lines with
// placeholders, expanded once per item into a POSIX shell script. Names go
// in as they are, unquoted: the user sees and edits the script before it runs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

inline constexpr int kBatchTemplateLimit = 512;
inline constexpr std::size_t kBatchLineLimit = 509;
inline constexpr const char* kBatchScriptHeader = "#!/bin/sh\n# Created automatically by Quorvane\n";

// The folders the path placeholders stand for in one run.
struct BatchFolders {
    std::string first;     // $L: the first (left or top) pane's folder
    std::string second;    // $R: the second pane's folder
    std::string inactive;  // $I: the pane other than the active one
};

// The template without its leading blanks.
std::string TrimBatchTemplate(std::string_view text);
// The template lines: split at commas, each trimmed of blanks and tabs,
// empty ones dropped. None means the template is invalid.
std::vector<std::string> SplitBatchTemplate(std::string_view text);

// One line for the item at path, the counter-th item (from 0); cut at
// kBatchLineLimit characters, without its line end.
std::string ExpandBatchLine(std::string_view line, const std::string& path, const BatchFolders& folders, int counter);

// The header, then every line expanded for every item in order, each ended with "\n".
std::string BuildBatchScript(const std::vector<std::string>& lines, const std::vector<std::string>& paths,
                             const BatchFolders& folders);

}  // namespace quorvane
