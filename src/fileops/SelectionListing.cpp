#include "fileops/SelectionListing.h"

#include "panes/DisplayTexts.h"

namespace quorvane {

namespace {

const char* DateHeading(DateKind kind) {
    switch (kind) {
        case DateKind::Created: return "CREATED";
        case DateKind::Accessed: return "ACCESSED";
        default: return "MODIFIED";
    }
}

}  // namespace

std::string SelectionListingText(const ListingRequest& request, const std::vector<ListingEntry>& entries) {
    std::string text = "LISTING OF '" + request.folder + "'\r\n---------------\r\n";
    text += request.format.Apply("NAME", "SIZE", DateHeading(request.dateKind));
    std::uint64_t total = 0;
    for (const ListingEntry& entry : entries) {
        text += request.format.Apply(entry.name, entry.sizeText, entry.dateText);
        total += entry.size;
    }
    text += "---------------\r\n" + std::to_string(entries.size()) + " item(s); " +
            FormatSize(total, request.plainBytes) + " " + (request.plainBytes ? "bytes " : "") + "in total\r\n";
    return text;
}

}  // namespace quorvane
