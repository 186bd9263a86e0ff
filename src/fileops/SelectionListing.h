#pragma once
// The text of "Print selection": a title with the folder, a heading, one
// line per selected item as the pane shows it, and the total. Also the text
// of the find results' Print list, which names each item's folder.
#include <cstdint>
#include <string>
#include <vector>

#include "fileops/ListingFormat.h"
#include "shell/ShellItem.h"

namespace quorvane {

struct ListingEntry {
    std::string name;
    std::string sizeText;  // as the pane's size column shows it
    std::string dateText;  // as the pane's date column shows it
    std::uint64_t size = 0;
    std::string folder;  // find results: the folder holding the item
};

struct ListingRequest {
    std::string folder;
    DateKind dateKind = DateKind::Modified;
    bool plainBytes = false;
    ListingFormat format = ListingFormat::FromSetting(kDefaultListingFormat);
};

std::string SelectionListingText(const ListingRequest& request, const std::vector<ListingEntry>& entries);
// No title; each line ends in "  [folder]" instead of the format's own line
// end (its trailing CR LF or LF). request.folder is not used.
std::string FoundItemsListingText(const ListingRequest& request, const std::vector<ListingEntry>& entries);

}  // namespace quorvane
