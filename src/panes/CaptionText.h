#pragma once
// The text of a pane's caption strip: the folder's name with the filter, and
// its shortened form when it does not fit.
#include <functional>
#include <string>

namespace quorvane {

// displayName, plus " [filter]" unless the filter is "*".
std::string CaptionText(const std::string& displayName, const std::string& filterText);

// Keeps the part up to and including the first "/", then ".../", then as many
// of the last path elements as fit in width (at least one, two with a filter
// shown). The short form is returned only when it is shorter than text.
std::string ShortenCaption(const std::string& text, int width, bool filterShown,
                           const std::function<int(const std::string&)>& measure);

}  // namespace quorvane
