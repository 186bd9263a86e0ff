#include "panes/WildcardMatcher.h"

#include <algorithm>

#include "panes/CaseFolding.h"

namespace quorvane {
namespace {

// Token values outside every folded character value.
constexpr char32_t kAnyRun = 0xFFFFFFFF;
constexpr char32_t kAnyOne = 0xFFFFFFFE;

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

}  // namespace

WildcardMatcher::WildcardMatcher(std::string_view pattern) : pattern_(pattern) {
    for (std::size_t position = 0; position < pattern.size();) {
        if (pattern[position] == '*') {
            ++position;
            if (tokens_.empty() || tokens_.back() != kAnyRun) tokens_.push_back(kAnyRun);  // "**" is "*"
        } else if (pattern[position] == '?') {
            ++position;
            tokens_.push_back(kAnyOne);
        } else {
            tokens_.push_back(NextFoldedChar(pattern, position));
        }
    }

    const bool hasAnyOne = pattern.find('?') != std::string_view::npos;
    const auto runs = std::count(tokens_.begin(), tokens_.end(), kAnyRun);
    if (!IsAscii(pattern) || hasAnyOne) return;  // General
    if (tokens_.size() == 1 && runs == 1) {
        shape_ = Shape::Everything;
    } else if (runs == 0) {
        shape_ = Shape::Exact;
        asciiLiteral_ = FoldKey(pattern);
    } else if (runs == 1 && tokens_.back() == kAnyRun) {
        shape_ = Shape::Prefix;
        asciiLiteral_ = FoldKey(pattern.substr(0, pattern.find('*')));
    } else if (runs == 1 && tokens_.front() == kAnyRun) {
        shape_ = Shape::Suffix;
        asciiLiteral_ = FoldKey(pattern.substr(pattern.rfind('*') + 1));
    }
}

// Whether name holds the ASCII literal at offset, as ASCII characters.
bool WildcardMatcher::MatchesAsciiAt(std::string_view name, std::size_t offset) const {
    for (std::size_t i = 0; i < asciiLiteral_.size(); ++i)
        if (FoldAscii(name[offset + i]) != asciiLiteral_[i]) return false;
    return true;
}

bool WildcardMatcher::Matches(std::string_view name) const {
    // A name part that is all ASCII holds exactly one character per byte, so
    // the fast tests are exact there; anything else (a character that may
    // fold to ASCII, an ill-formed byte) takes the general path.
    const std::size_t length = asciiLiteral_.size();
    switch (shape_) {
        case Shape::Everything:
            return true;
        case Shape::Exact:
            if (!IsAscii(name)) break;
            return name.size() == length && MatchesAsciiAt(name, 0);
        case Shape::Prefix:
            if (name.size() >= length && IsAscii(name.substr(0, length))) return MatchesAsciiAt(name, 0);
            if (IsAscii(name)) return false;
            break;
        case Shape::Suffix:
            if (name.size() >= length && IsAscii(name.substr(name.size() - length))) return MatchesAsciiAt(name, name.size() - length);
            if (IsAscii(name)) return false;
            break;
        case Shape::General:
            break;
    }
    return MatchesGeneral(name);
}

// Matches the characters of name against the tokens, remembering only the
// latest "*": when a later literal fails, that "*" takes one more character.
// This gives the same answers as trying every split at every "*", in time
// proportional to name length times pattern length at worst.
bool WildcardMatcher::MatchesGeneral(std::string_view name) const {
    std::size_t token = 0;
    std::size_t position = 0;
    std::size_t resumeToken = 0;         // the token after the latest "*"
    std::size_t resumePosition = 0;      // where that "*"'s run currently ends
    bool haveRun = false;
    while (position < name.size()) {
        if (token < tokens_.size() && tokens_[token] == kAnyRun) {
            haveRun = true;
            resumeToken = ++token;
            resumePosition = position;
            continue;
        }
        std::size_t next = position;
        const char32_t c = NextFoldedChar(name, next);
        if (token < tokens_.size() && (tokens_[token] == kAnyOne || tokens_[token] == c)) {
            ++token;
            position = next;
            continue;
        }
        if (!haveRun) return false;
        NextFoldedChar(name, resumePosition);  // the run takes one more character
        position = resumePosition;
        token = resumeToken;
    }
    while (token < tokens_.size() && tokens_[token] == kAnyRun) ++token;
    return token == tokens_.size();
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    return WildcardMatcher(pattern).Matches(name);
}

}  // namespace quorvane
