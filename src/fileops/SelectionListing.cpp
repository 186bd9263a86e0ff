/*
 * Builds listing texts with CR LF line ends from a ListingRequest and its entries. Each entry is
 * passed through ListingFormat::Apply, and a total line sums the raw sizes. The selection listing
 * starts with the folder title, a separator and the heading. The found-items listing has no title
 * and appends each entry's folder to its line.
 */
#include "fileops/SelectionListing.h"

#include "panes/DisplayTexts.h"

namespace quorvane {

namespace {

const char* DateHeading(DateKind kind) {
    switch (kind) {
        case DateKind::Created: return "CREATED";
        case DateKind::Accessed: return "ACCESSED";
        // Modified, and any kind not listed, share the MODIFIED heading.
        default: return "MODIFIED";
    }
}

std::string HeadingLine(const ListingRequest& request) {
    return request.format.Apply("NAME", "SIZE", DateHeading(request.dateKind));
}

std::string TotalLine(const ListingRequest& request, const std::vector<ListingEntry>& entries) {
    std::uint64_t total = 0;
    for (const ListingEntry& entry : entries) total += entry.size;
    // For example, sizes 100, 200 and 300 give "3 item(s); " plus FormatSize(600, plainBytes),
    // followed by "bytes in total" when plainBytes is set and "in total" otherwise.
    return "---------------\r\n" + std::to_string(entries.size()) + " item(s); " + FormatSize(total, request.plainBytes) +
           " " + (request.plainBytes ? "bytes " : "") + "in total\r\n";
}

// The line without the line end the format gave it.
std::string WithoutLineEnd(std::string line) {
    // Both CR LF and LF endings are removed; a line without either is returned unchanged.
    if (line.ends_with("\r\n"))
        line.resize(line.size() - 2);
    else if (line.ends_with('\n'))
        line.pop_back();
    return line;
}

}  // namespace

std::string SelectionListingText(const ListingRequest& request, const std::vector<ListingEntry>& entries) {
    std::string text = "LISTING OF '" + request.folder + "'\r\n---------------\r\n" + HeadingLine(request);
    // The Apply output is appended as it is, so the format's own line end separates the rows.
    for (const ListingEntry& entry : entries) text += request.format.Apply(entry.name, entry.sizeText, entry.dateText);
    return text + TotalLine(request, entries);
}

std::string FoundItemsListingText(const ListingRequest& request, const std::vector<ListingEntry>& entries) {
    std::string text = HeadingLine(request);
    for (const ListingEntry& entry : entries)
        text += WithoutLineEnd(request.format.Apply(entry.name, entry.sizeText, entry.dateText)) + "  [" + entry.folder +
                "]\r\n";
    return text + TotalLine(request, entries);
}

}  // namespace quorvane
