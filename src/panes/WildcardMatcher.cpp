#include "panes/WildcardMatcher.h"

#include <algorithm>

#include "core/CaseFolding.h"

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

// An ASCII byte is always one whole character, so over a run of ASCII bytes
// bytes and characters line up and a differing byte settles the answer. A
// byte above ASCII (a character that may fold to ASCII, an ill-formed byte)
// leaves it to the general path.
WildcardMatcher::Quick WildcardMatcher::CompareAscii(std::string_view name, std::size_t offset, bool backwards) const {
    const std::size_t length = asciiLiteral_.size();
    for (std::size_t step = 0; step < length; ++step) {
        const std::size_t i = backwards ? length - 1 - step : step;
        const char c = name[offset + i];
        if (static_cast<unsigned char>(c) >= 0x80) return Quick::Undecided;
        if (FoldAscii(c) != asciiLiteral_[i]) return Quick::NoMatch;
    }
    return Quick::Match;
}

bool WildcardMatcher::Matches(std::string_view name) const {
    const std::size_t length = asciiLiteral_.size();
    Quick quick = Quick::Undecided;
    switch (shape_) {
        case Shape::Everything:
            return true;
        case Shape::Exact:
            if (name.size() < length) {
                if (IsAscii(name)) return false;  // fewer characters than the literal
                break;
            }
            quick = CompareAscii(name, 0, false);
            if (quick == Quick::Match) return name.size() == length;  // more bytes are more characters
            break;
        case Shape::Prefix:
            if (name.size() < length) {
                if (IsAscii(name)) return false;
                break;
            }
            quick = CompareAscii(name, 0, false);
            break;
        case Shape::Suffix:
            if (name.size() < length) {
                if (IsAscii(name)) return false;
                break;
            }
            quick = CompareAscii(name, name.size() - length, true);
            break;
        case Shape::General:
            break;
    }
    if (quick != Quick::Undecided) return quick == Quick::Match;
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
