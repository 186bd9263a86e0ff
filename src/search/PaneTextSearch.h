#pragma once
// The pane side of find text in files: selects, in a pane, the files whose
// names match a list of file types and whose contents hold a text. Items are
// scanned in display order with the status-bar progress; Esc keeps what was
// found so far. Folders are skipped; a symbolic link to a file is scanned as
// its target, which is what the user sees of it.
#include <functional>
#include <string>
#include <string_view>

#include "search/TextMatcher.h"

namespace quorvane {

class Pane;

inline constexpr std::string_view kScanningContentsText = "Scanning contents... (ESC to abort)";
inline constexpr std::string_view kInvalidFileFilterMessage = "The specified file filter is invalid";
inline constexpr std::string_view kNoTypeMatchMessage = "No files match the specified type filter";
inline constexpr std::string_view kNoFileContainsMessage = "No matching file contains the specified string";
inline constexpr std::string_view kFilesSelectedMessage = "Files containing specified string selected for further action";

struct TextSearchRequest {
    std::string text;       // not empty
    std::string fileTypes;  // comma-separated wildcard patterns
    TextScanOptions options;
};

// The types text as the search takes it: leading blanks and tabs removed,
// empty becomes "*.*".
std::string FileTypesFromInput(std::string_view typed);

// Deselects every entry, then selects the matching files. The outcome goes
// to the pane's status text with a beep; bringIntoView gets the row of the
// first file found, when one was.
void SelectFilesContainingText(Pane& pane, const TextSearchRequest& request,
                               const std::function<void(int row)>& bringIntoView);

}  // namespace quorvane
