#pragma once
// Plain text on the desktop clipboard.
#include <string>

namespace quorvane {

// Puts text (UTF-8 bytes) on the clipboard; false when the clipboard would
// not take it. Byte sequences that are not UTF-8 arrive as U+FFFD: the
// clipboard carries text, and file names are bytes.
bool PutClipboardText(const std::string& utf8);

}  // namespace quorvane
