#pragma once
// The band reads the browser's address as UTF-16 and works on it in the
// ANSI code page, which is UTF-8 here.
#include <string>
#include <string_view>

namespace rankvue {

// Unpaired surrogates become U+FFFD, so the result is always valid UTF-8.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace rankvue
