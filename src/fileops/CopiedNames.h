#pragma once
// The text "Copy names" puts on the clipboard: full paths, one per line
// ("\n" between them, none after the last), or with quoting each path as
// one word for a POSIX shell.
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// 'name' with each ' written as '\'' : one word for sh whatever the bytes.
std::string ShellQuoted(std::string_view path);
std::string CopiedNamesText(const std::vector<std::string>& paths, bool shellQuoted);

}  // namespace quorvane
