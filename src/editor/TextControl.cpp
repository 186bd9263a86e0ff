#include "editor/TextControl.h"

#include <cstdint>

namespace quorvane {

TextPos TextLengthOf(std::string_view utf8) {
    TextPos length = 0;
    for (char c : utf8) {
        auto byte = static_cast<std::uint8_t>(c);
        if ((byte & 0xC0) == 0x80) continue;  // continuation byte
        length += byte >= 0xF0 ? 2 : 1;       // beyond the basic plane: a surrogate pair
    }
    return length;
}

}  // namespace quorvane
