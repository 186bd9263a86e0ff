#include "rankplugin/DisplayText.h"

#include <algorithm>
#include <cstring>

namespace rankvue {

void DisplayText::Set(std::string_view text) {
    text = text.substr(0, std::min(text.find('\0'), kSize - 1));
    std::lock_guard guard(lock_);
    std::memcpy(buffer_, text.data(), text.size());
    buffer_[text.size()] = '\0';
}

std::string DisplayText::Get() const {
    std::lock_guard guard(lock_);
    return std::string(buffer_);
}

}  // namespace rankvue
