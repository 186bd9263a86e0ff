/*
 * Applies the band's address rules with plain byte comparisons: a case-insensitive scheme check,
 * and a cut of the address at its first path slash.
 */
#include "rankplugin/SiteAddress.h"

namespace rankvue {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        // Only the text is lowered, so the prefixes passed in must already be in lower case.
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    return StartsWithIgnoringCase(address, "http://") || StartsWithIgnoringCase(address, "https://");
}

std::string SiteRootOf(std::string_view address) {
    const std::size_t scheme = address.find("://");
    const std::size_t from = scheme == std::string_view::npos ? 0 : scheme + 3;
    const std::size_t slash = address.find('/', from);
    std::string_view root = address.substr(0, slash);
    return std::string(root.substr(0, kSiteRootLimit));
}

}  // namespace rankvue
