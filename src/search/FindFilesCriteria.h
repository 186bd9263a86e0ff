#pragma once
// The checks of the Find files dialog on "Find", in their fixed order, and
// the search record they build: the first failing check names its warning
// and the field that gets the focus; when all pass, the look-in, Named and
// Find what texts join their histories and the record is returned.
//
// Order: the look-in list (empty, not a list, an entry that is no folder);
// the date constraint ("During the previous" 0 turns it off; "Between" with
// a from date runs to today at the latest and refuses a from date later than
// the until date, without one it is off unless the until date is set and not
// today); the size constraint (0 kB turns it off); the text (must not be
// empty); the Named patterns (empty is "*", and "*" alone needs some
// constraint); last, a date that could not be read.
#include <optional>
#include <string>
#include <variant>

#include "core/HistoryList.h"
#include "panes/LocationParser.h"
#include "search/FindFilesRecord.h"
#include "shell/Mounts.h"

namespace quorvane {

// What a date field holds once read in the user's short date format.
struct DateFieldValue {
    enum class State { Empty, Date, Unreadable };
    State state = State::Empty;
    CalendarDate date;

    static DateFieldValue Unreadable() { return {State::Unreadable, {}}; }
    // A read date; the year 1899 is what a time without a date reads as: no date.
    static DateFieldValue Read(const CalendarDate& date);
};

enum class DateMethod { Between = 0, DuringPrevious = 1 };

// The dialog's values as the user left them.
struct FindFilesCriteria {
    std::string named;
    std::string lookIn;
    bool recursive = true;

    bool useDate = false;
    DateMethod dateMethod = DateMethod::Between;
    DateFieldValue from;
    DateFieldValue until;
    int howManyBack = 1;
    PreviousDateUnit unit = PreviousDateUnit::Hours;

    bool useSize = false;
    SizeLimitKind sizeKind = SizeLimitKind::AtLeast;
    int kiloBytes = 10;

    bool useText = false;
    std::string text;
    TextScanOptions textOptions;
};

// What the checks need besides the dialog's values.
struct FindFilesContext {
    const LocationParser& parser;
    std::string startFolder;  // where relative look-in entries start
    CalendarDate today;
    FileTime now = 0;
    bool autoPad = true;  // bAutoPadWildcard
    DateKind dateKind = DateKind::Modified;  // eFileDateUzed
    std::string shortDateFormat;  // named in the message for an unreadable date
};

enum class FindFilesField { Named, LookIn, FromDate, UntilDate, Text };

struct FindFilesFailure {
    std::string message;
    FindFilesField focus;
};

// The histories the texts join when the checks pass.
struct FindFilesHistories {
    HistoryList& lookIn;
    HistoryList& named;
    HistoryList& text;
    int capacity;
};

inline constexpr const char* kLookInEmptyMessage = "The \"Look in\" field should not be empty.";
inline constexpr const char* kLookInUnparsableMessage = "The root folder of the search is invalid";
inline constexpr const char* kLookInNotFolderMessage = "Some folder in the 'Look In' list is invalid";
inline constexpr const char* kFromLaterMessage = "The 'From' date cannot be later than 'Until' one.";
inline constexpr const char* kTextMissingMessage = "Text to be found was not specified";
inline constexpr const char* kUnconstrainedMessage =
    "The search cannot be completely unconstrained.\nYou should at least specify a search pattern.";

// "Use '<format>' format for the date".
std::string DateFormatMessage(const std::string& shortDateFormat);

// "Scan all drives": the roots of the local fixed drives (not network,
// removable or optical), in drive order, joined by ",".
std::string AllFixedDrivesText(const std::vector<Mount>& drives);

// Runs the checks; on success adds the texts to histories (when given) and returns the record.
std::variant<FindRecord, FindFilesFailure> CheckFindFilesCriteria(const FindFilesCriteria& criteria,
                                                                  const FindFilesContext& context,
                                                                  FindFilesHistories* histories);

}  // namespace quorvane
