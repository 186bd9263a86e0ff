/*
 * Builds a pane caption from a folder name and its filter, and shortens a caption that the
 * caller's measure finds wider than width: it keeps the first path part, adds a ".../" element and
 * keeps as many trailing elements as fit.
 */
#include "panes/CaptionText.h"

#include <vector>

namespace quorvane {

std::string CaptionText(const std::string& displayName, const std::string& filterText) {
    if (filterText == "*" || filterText.empty()) return displayName;
    return displayName + " [" + filterText + "]";
}

std::string ShortenCaption(const std::string& text, int width, bool filterShown,
                           const std::function<int(const std::string&)>& measure) {
    if (measure(text) <= width) return text;
    std::size_t firstSeparator = text.find('/');
    if (firstSeparator == std::string::npos) return text;
    std::string head = text.substr(0, firstSeparator + 1) + ".../";

    std::vector<std::size_t> elementStarts;  // where each of the last elements begins
    // Slash positions are collected from the right, stopping at the first slash: for "/a/b/c" this
    // gives the starts of "c" and then "b".
    for (std::size_t at = text.rfind('/'); at != std::string::npos && at > firstSeparator; at = text.rfind('/', at - 1))
        elementStarts.push_back(at + 1);
    if (elementStarts.empty()) return text;

    std::size_t minimum = filterShown ? 2 : 1;
    std::size_t count = std::min(minimum, elementStarts.size());
    while (count < elementStarts.size() && measure(head + text.substr(elementStarts[count])) <= width) ++count;
    std::string shortened = head + text.substr(elementStarts[count - 1]);
    return shortened.size() < text.size() ? shortened : text;
}

}  // namespace quorvane
