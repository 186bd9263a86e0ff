/*
 * Turns the Find files dialog's choices into parts of a search record: a pattern list from the
 * Named text, date windows in FileTime ticks, a size window in bytes, and the current time.
 * Calendar dates go through local midnight with mktime, then move from the 1970 epoch to the 1601
 * one at ten million ticks per second.
 */
#include "search/FindFilesRecord.h"

#include <chrono>
#include <ctime>

#include "panes/VisualFilter.h"

namespace quorvane {
namespace {

// A tick is 100 ns, so one second is ten million ticks and one day is 864,000,000,000 ticks.
constexpr FileTime kTicksPerSecond = 10'000'000;
constexpr FileTime kTicksPerHour = 3600 * kTicksPerSecond;
constexpr FileTime kTicksPerDay = 24 * kTicksPerHour;

// Local midnight at the start of a date, as seconds since 1970 (mktime also
// normalises a day past the month's end).
std::int64_t LocalMidnight(int year, int month, int day) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_isdst = -1;  // let the zone's rules say
    return std::int64_t(std::mktime(&local));
}

// Unlike FileTimeFromUnix, 1970-01-01 00:00:00 itself is a real instant here, not "no time".
FileTime FileTimeOfSeconds(std::int64_t seconds) {
    const std::int64_t since1601 = seconds + kSecondsFrom1601To1970;
    // Instants at or before 1601 collapse to 0; later ones are whole seconds counted in ticks.
    return since1601 <= 0 ? 0 : FileTime(since1601) * kTicksPerSecond;
}

}  // namespace

std::vector<std::string> FindPatternList(std::string_view named, bool autoPad) {
    std::optional<std::vector<std::string>> pieces = ParsePatterns(named);
    // A failed parse and a lone "*" both give the empty list, which matches every name.
    if (!pieces || (pieces->size() == 1 && pieces->front() == "*")) return {};
    // Padding is decided once for the whole text, so "a*,b" pads neither piece.
    const bool plain = named.find_first_of("*?") == std::string_view::npos;
    if (autoPad && plain) {
        for (std::string& piece : *pieces)
            if (piece.front() != '-') piece = "*" + piece + "*";
    }
    return std::move(*pieces);
}

FindDateWindow DateWindowDuringPrevious(FileTime now, int count, PreviousDateUnit unit) {
    const FileTime unitTicks = unit == PreviousDateUnit::Hours  ? kTicksPerHour
                               : unit == PreviousDateUnit::Days ? kTicksPerDay
                                                                : 30 * kTicksPerDay;
    // A negative count acts as zero; a count of 3 with Days gives 3 × 864,000,000,000 ticks.
    const FileTime span = FileTime(count < 0 ? 0 : count) * unitTicks;
    // When the span reaches back to or past the epoch, the lower bound is held at 1.
    return {span >= now ? 1 : now - span, now};
}

FindDateWindow DateWindowBetween(const std::optional<CalendarDate>& from, const CalendarDate& until) {
    FindDateWindow window;
    window.lower = from ? FileTimeOfSeconds(LocalMidnight(from->year, from->month, from->day))
                        : FileTimeOfSeconds(LocalMidnight(1900, 1, 1));
    // This is midnight of the next day minus one tick. For until 31 January, day 32 normalises to
    // 1 February, so the window ends one tick before that midnight.
    window.upper = FileTimeOfSeconds(LocalMidnight(until.year, until.month, until.day + 1)) - 1;
    return window;
}

FindSizeWindow SizeWindowOf(SizeLimitKind kind, std::uint64_t kiloBytes) {
    // Shifting by 10 multiplies by 1024, so 10 KB is 10,240 bytes; a count too large to shift
    // saturates at the largest size.
    const std::uint64_t bytes = kiloBytes > (std::numeric_limits<std::uint64_t>::max() >> 10)
                                    ? std::numeric_limits<std::uint64_t>::max()
                                    : kiloBytes << 10;
    FindSizeWindow window;
    if (kind == SizeLimitKind::AtLeast)
        window.minimum = bytes;
    else
        window.maximum = bytes;
    return window;
}

FileTime FileTimeNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count();
    // Splits the nanoseconds into whole seconds and a remainder: 1,500,000,000 ns gives 1 s and
    // 500,000,000 ns.
    return FileTimeFromUnix(nanoseconds / 1'000'000'000, std::uint32_t(nanoseconds % 1'000'000'000));
}

}  // namespace quorvane
