#pragma once
// What one Find files search looks for, fixed before it starts: the name
// patterns, the folders to look in, whether to go below them, and the
// optional date, size and text constraints. Also the rules that turn the
// dialog's choices into this record (padding plain names with "*", the date
// and size windows).
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/TextMatcher.h"
#include "shell/ShellItem.h"

namespace quorvane {

// Both bounds inclusive, in FileTime (absolute instants).
struct FindDateWindow {
    FileTime lower = 0;
    FileTime upper = std::numeric_limits<FileTime>::max();
    bool Contains(FileTime time) const { return time >= lower && time <= upper; }
};

// Both bounds inclusive, in bytes.
struct FindSizeWindow {
    std::uint64_t minimum = 0;
    std::uint64_t maximum = std::numeric_limits<std::uint64_t>::max();
    bool Contains(std::uint64_t size) const { return size >= minimum && size <= maximum; }
};

struct FindTextConstraint {
    std::string text;  // not empty
    TextScanOptions options;
};

struct FindRecord {
    std::vector<std::string> patterns;  // empty: every name matches
    std::string lookInText;             // as typed, for the window title
    std::vector<std::string> lookInFolders;  // resolved folder paths, scanned in this order
    bool recursive = true;
    std::optional<FindDateWindow> dateWindow;
    DateKind dateKind = DateKind::Modified;  // which of an item's times the window tests
    std::optional<FindSizeWindow> sizeWindow;
    std::optional<FindTextConstraint> text;

    // A size or a text constraint applies to files only, so folders are never hits then.
    bool FoldersCanBeHits() const { return !sizeWindow && !text; }
};

// The Named text as a pattern list: split at commas (blanks around each
// piece dropped); a lone "*", or nothing, gives the empty list. With
// autoPad, when the text holds neither "*" nor "?", each pattern that does
// not start with "-" becomes "*" + pattern + "*".
std::vector<std::string> FindPatternList(std::string_view named, bool autoPad);

enum class PreviousDateUnit { Hours = 0, Days = 1, Months = 2 };  // a month is 30 days

// "During the previous" count units: from now minus that span up to now.
FindDateWindow DateWindowDuringPrevious(FileTime now, int count, PreviousDateUnit unit);

struct CalendarDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

// "Between": from the start of the from date (1 January 1900 when there is
// none) to the end of the until date, both in local time. The end is the
// last instant of that day, so an item written at 23:59:59.5 is inside.
FindDateWindow DateWindowBetween(const std::optional<CalendarDate>& from, const CalendarDate& until);

enum class SizeLimitKind { AtLeast = 0, AtMost = 1 };

// kiloBytes × 1024 as the lower bound (at least) or the upper bound (at most).
FindSizeWindow SizeWindowOf(SizeLimitKind kind, std::uint64_t kiloBytes);

// The current time as a FileTime.
FileTime FileTimeNow();

}  // namespace quorvane
