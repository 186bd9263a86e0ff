#pragma once
// Case-insensitive text rules for names and user-typed patterns: Unicode
// simple case folding, one character at a time, over UTF-8 byte strings.
// A byte that does not start a well-formed UTF-8 sequence is one character
// of its own that equals only itself, so names that are not UTF-8 still
// compare, sort and match consistently.
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// Folded value of an ill-formed byte b: kIllFormedByteBase + b (above Unicode).
inline constexpr char32_t kIllFormedByteBase = 0x110000;

// Decodes the character at position (which must be < text.size()), advances
// position past it and returns its folded value.
char32_t NextFoldedChar(std::string_view text, std::size_t& position);

// The number of characters of text.
std::size_t CharacterCount(std::string_view text);

// Compares folded character by folded character: negative, zero or positive.
int CompareFolded(std::string_view a, std::string_view b);
bool EqualsFolded(std::string_view a, std::string_view b);

// Appends a key whose byte order (memcmp, shorter first on a common prefix)
// is the order of CompareFolded: folded characters in UTF-8, ill-formed bytes
// as 0xF8 followed by the byte (after every valid character).
void AppendFoldKey(std::string& key, std::string_view text);
std::string FoldKey(std::string_view text);

}  // namespace quorvane
