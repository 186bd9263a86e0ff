/*
 * Builds a FindRecord from the dialog's values step by step: ResolveLookIn adds the parsed
 * folders, DecideDate yields a DateDecision whose window goes into the record, then the size, the
 * text and the Named patterns follow. Any step can end the run with a FindFilesFailure. An
 * unreadable date is the exception: it is held in the decision and reported only after the Named
 * check. The histories are touched only once every check has passed.
 */
#include "search/FindFilesCriteria.h"

#include <tuple>

#include "panes/VisualFilter.h"

namespace quorvane {
namespace {

constexpr int kTimeOnlyYear = 1899;

// Strips only leading spaces and tabs and keeps trailing ones; all-blank text becomes empty, which
// the callers then treat as an empty field.
std::string WithoutLeadingBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first);
}

// std::tie compares the year, then the month, then the day, so 2023-12-31 is below 2024-01-01.
auto Key(const CalendarDate& date) { return std::tie(date.year, date.month, date.day); }

// Only folders of the file system can be walked: a virtual location, a file
// or a wildcard filter is not a place to search.
bool IsSearchableFolder(const ParsedLocation& parsed) {
    // The parsed location must also be a non-empty path starting with '/', so an entry the parser
    // left without an absolute path is refused.
    return parsed.Has(locflags::IsFolder) && !parsed.Has(locflags::Invalid) && !parsed.Has(locflags::HasFilter) &&
           parsed.location && !parsed.location->empty() && parsed.location->front() == '/';
}

// Parses the whole list first, then each entry against the start folder; folders are appended in
// list order, and lookInText is set only when every entry passed.
std::optional<FindFilesFailure> ResolveLookIn(const std::string& lookIn, const FindFilesContext& context,
                                              FindRecord& record) {
    if (lookIn.empty()) return FindFilesFailure{kLookInEmptyMessage, FindFilesField::LookIn};
    const std::optional<std::vector<std::string>> entries = ParsePatterns(lookIn);
    if (!entries) return FindFilesFailure{kLookInUnparsableMessage, FindFilesField::LookIn};
    for (const std::string& entry : *entries) {
        const ParsedLocation parsed = context.parser.Parse(entry, context.startFolder);
        if (!IsSearchableFolder(parsed)) return FindFilesFailure{kLookInNotFolderMessage, FindFilesField::LookIn};
        record.lookInFolders.push_back(*parsed.location);
    }
    record.lookInText = lookIn;
    return std::nullopt;
}

struct DateDecision {
    std::optional<FindDateWindow> window;          // none: no date constraint
    std::optional<FindFilesFailure> failure;        // reported at once
    std::optional<FindFilesField> unreadableField;  // reported after the other checks
};

DateDecision DecideBetween(const FindFilesCriteria& criteria, const FindFilesContext& context) {
    using State = DateFieldValue::State;
    const DateFieldValue& from = criteria.from;
    const DateFieldValue& until = criteria.until;
    // The constraint stays on (with any window) until the unreadable date is reported.
    if (from.state == State::Unreadable) return {FindDateWindow{}, std::nullopt, FindFilesField::FromDate};
    if (until.state == State::Unreadable) return {FindDateWindow{}, std::nullopt, FindFilesField::UntilDate};
    // With a from date, an empty until date stands for today: from 2024-03-01 with today
    // 2024-03-10 gives the window 2024-03-01 to 2024-03-10, and a from date after today then fails
    // on the until field.
    if (from.state == State::Date) {
        const CalendarDate last = until.state == State::Date ? until.date : context.today;
        if (Key(from.date) > Key(last))
            return {std::nullopt, FindFilesFailure{kFromLaterMessage, FindFilesField::UntilDate}, std::nullopt};
        return {DateWindowBetween(from.date, last), std::nullopt, std::nullopt};
    }
    // Without a from date the constraint is off when until is empty or today, so a prefilled today
    // adds nothing; any other until date gives a window open at its start.
    if (until.state == State::Empty || Key(until.date) == Key(context.today)) return {};
    return {DateWindowBetween(std::nullopt, until.date), std::nullopt, std::nullopt};
}

DateDecision DecideDate(const FindFilesCriteria& criteria, const FindFilesContext& context) {
    if (!criteria.useDate) return {};
    if (criteria.dateMethod == DateMethod::Between) return DecideBetween(criteria, context);
    // A count of 0 turns the constraint off; under this method the from and until texts are never
    // looked at, even when unreadable.
    if (criteria.howManyBack <= 0) return {};
    return {DateWindowDuringPrevious(context.now, criteria.howManyBack, criteria.unit), std::nullopt, std::nullopt};
}

// The Find what text joins its history even when the text constraint is off; named is the trimmed
// pattern text, "*" when it was empty.
void AddToHistories(FindFilesHistories& histories, const FindRecord& record, const std::string& named,
                    const std::string& text) {
    histories.lookIn.Add(histories.capacity, record.lookInText);
    histories.text.Add(histories.capacity, text);
    histories.named.Add(histories.capacity, named);
}

}  // namespace

DateFieldValue DateFieldValue::Read(const CalendarDate& date) {
    // Only the year is tested: any date in 1899 reads as Empty, whatever its month and day.
    if (date.year == kTimeOnlyYear) return {};
    return {State::Date, date};
}

std::string DateFormatMessage(const std::string& shortDateFormat) {
    return "Use '" + shortDateFormat + "' format for the date";
}

std::string AllFixedDrivesText(const std::vector<Mount>& drives) {
    std::string text;
    for (const Mount& drive : drives) {
        // Skipped drives add no separator: mount points "/" and "/data" give "/,/data", and no
        // fixed drive at all gives an empty string.
        if (drive.network || drive.removable || drive.optical) continue;
        if (!text.empty()) text += ',';
        text += drive.mountPoint;
    }
    return text;
}

std::variant<FindRecord, FindFilesFailure> CheckFindFilesCriteria(const FindFilesCriteria& criteria,
                                                                  const FindFilesContext& context,
                                                                  FindFilesHistories* histories) {
    FindRecord record;
    record.recursive = criteria.recursive;
    record.dateKind = context.dateKind;
    if (auto failure = ResolveLookIn(WithoutLeadingBlanks(criteria.lookIn), context, record)) return *failure;

    DateDecision date = DecideDate(criteria, context);
    if (date.failure) return *date.failure;
    record.dateWindow = date.window;

    // A size of 0 kB or less leaves sizeWindow unset even with the box checked.
    if (criteria.useSize && criteria.kiloBytes > 0)
        record.sizeWindow = SizeWindowOf(criteria.sizeKind, std::uint64_t(criteria.kiloBytes));

    if (criteria.useText) {
        if (criteria.text.empty()) return FindFilesFailure{kTextMissingMessage, FindFilesField::Text};
        record.text = FindTextConstraint{criteria.text, criteria.textOptions};
    }

    std::string named = WithoutLeadingBlanks(criteria.named);
    if (named.empty()) named = "*";
    record.patterns = FindPatternList(named, context.autoPad);
    // A list of nothing but commas matches every name, as "*" does.
    const bool everyName = record.patterns.empty();
    // Any single constraint is enough, so "*" with a size limit passes, and a real pattern such as
    // "*.txt" passes on its own.
    if (everyName && !record.dateWindow && !record.sizeWindow && !record.text)
        return FindFilesFailure{kUnconstrainedMessage, FindFilesField::Named};

    // The default window that an unreadable date put into dateWindow counts as a constraint above,
    // so "*" with such a date reaches this format message rather than the unconstrained one.
    if (date.unreadableField) return FindFilesFailure{DateFormatMessage(context.shortDateFormat), *date.unreadableField};

    // A null histories pointer skips the update; the record is returned either way.
    if (histories) AddToHistories(*histories, record, named, criteria.text);
    return record;
}

}  // namespace quorvane
