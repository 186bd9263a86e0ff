#include "search/TextMatcher.h"

#include "core/CaseFolding.h"

#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvane {
namespace {

// Bytes of ordinary text and source files, most frequent first. A byte not
// listed (capitals, most punctuation, control and non-ASCII bytes) is taken
// as rare, which is what a candidate filter wants to look for.
constexpr std::string_view kCommonBytesByFrequency = " etaoinsrhldcumfpgwybv,.\n\t;()_=-\"'/0123456789kx{}:jqz*>#<";

constexpr std::array<unsigned char, 256> MakeFrequencyScores() {
    std::array<unsigned char, 256> scores{};
    for (std::size_t i = 0; i < kCommonBytesByFrequency.size(); ++i) {
        scores[static_cast<unsigned char>(kCommonBytesByFrequency[i])] =
            static_cast<unsigned char>(kCommonBytesByFrequency.size() - i);
    }
    return scores;
}
constexpr std::array<unsigned char, 256> kFrequencyScores = MakeFrequencyScores();

bool IsAsciiLetter(unsigned char byte) { return (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'; }
unsigned char OtherCase(unsigned char byte) { return IsAsciiLetter(byte) ? byte ^ 0x20 : byte; }
unsigned char AsciiLower(unsigned char byte) { return byte >= 'A' && byte <= 'Z' ? byte | 0x20 : byte; }

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// The first position in [from, end) holding a or b, or end.
const unsigned char* FindEitherByte(const unsigned char* from, const unsigned char* end, unsigned char a,
                                    unsigned char b) {
    if (a == b) {
        const void* found = std::memchr(from, a, static_cast<std::size_t>(end - from));
        return found ? static_cast<const unsigned char*>(found) : end;
    }
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi8(static_cast<char>(a));
    const __m128i wantB = _mm_set1_epi8(static_cast<char>(b));
    for (; end - from >= 32; from += 32) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
        const unsigned lowMask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(low, wantA), _mm_cmpeq_epi8(low, wantB))));
        const unsigned highMask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(high, wantA), _mm_cmpeq_epi8(high, wantB))));
        const unsigned mask = lowMask | (highMask << 16);
        if (mask != 0) return from + __builtin_ctz(mask);
    }
#endif
    for (; from < end; ++from) {
        if (*from == a || *from == b) return from;
    }
    return end;
}

}  // namespace

bool IsWordByte(unsigned char byte) { return IsAsciiLetter(byte) || (byte >= '0' && byte <= '9') || byte == '_'; }

TextMatcher::TextMatcher(std::string_view text, bool matchCase, bool wholeWords)
    : text_(text), wholeWords_(wholeWords) {
    if (!matchCase && !IsAscii(text)) {
        // Folded characters may differ in their bytes anywhere but the first
        // (é/É) and may sit at other offsets (sſ/ſs): only the first byte,
        // with an ASCII letter's other case, is a safe filter.
        method_ = Method::FoldedFirstByte;
        if (!text_.empty()) anchor_ = static_cast<unsigned char>(text_[0]);
        anchorOtherCase_ = OtherCase(anchor_);
        return;
    }
    method_ = matchCase ? Method::Exact : Method::AsciiCaseless;
    int rarestScore = 1 << 30;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(text_[i]);
        const unsigned char other = matchCase ? byte : OtherCase(byte);
        const int score = kFrequencyScores[byte] + kFrequencyScores[other] + (other != byte ? 1 : 0);
        if (score < rarestScore) {
            rarestScore = score;
            anchorOffset_ = i;
            anchor_ = byte;
            anchorOtherCase_ = other;
        }
    }
}

bool TextMatcher::FindIn(const unsigned char* block, std::size_t size) const {
    if (text_.empty() || size < text_.size()) return false;
    switch (method_) {
        case Method::Exact: return FindExact(block, size);
        case Method::AsciiCaseless: return FindAsciiCaseless(block, size);
        case Method::FoldedFirstByte: return FindFoldedFirstByte(block, size);
    }
    return false;
}

bool TextMatcher::FindExact(const unsigned char* block, std::size_t size) const {
    const std::size_t lastStart = size - text_.size();
    const unsigned char* from = block + anchorOffset_;
    const unsigned char* end = block + lastStart + anchorOffset_ + 1;
    while (from < end) {
        const void* hit = std::memchr(from, anchor_, static_cast<std::size_t>(end - from));
        if (hit == nullptr) return false;
        const std::size_t position = static_cast<const unsigned char*>(hit) - block - anchorOffset_;
        if (std::memcmp(block + position, text_.data(), text_.size()) == 0 && CountsAsWord(block, position)) {
            return true;
        }
        from = static_cast<const unsigned char*>(hit) + 1;
    }
    return false;
}

bool TextMatcher::FindAsciiCaseless(const unsigned char* block, std::size_t size) const {
    const std::size_t lastStart = size - text_.size();
    const unsigned char* from = block + anchorOffset_;
    const unsigned char* end = block + lastStart + anchorOffset_ + 1;
    while (from < end) {
        const unsigned char* hit = FindEitherByte(from, end, anchor_, anchorOtherCase_);
        if (hit == end) return false;
        const std::size_t position = static_cast<std::size_t>(hit - block) - anchorOffset_;
        if (EqualsAsciiCaseless(block + position) && CountsAsWord(block, position)) return true;
        from = hit + 1;
    }
    return false;
}

bool TextMatcher::FindFoldedFirstByte(const unsigned char* block, std::size_t size) const {
    const std::string_view text(text_);
    const unsigned char* from = block;
    const unsigned char* end = block + (size - text_.size()) + 1;
    while (from < end) {
        const unsigned char* hit = FindEitherByte(from, end, anchor_, anchorOtherCase_);
        if (hit == end) return false;
        const std::size_t position = static_cast<std::size_t>(hit - block);
        const std::string_view window(reinterpret_cast<const char*>(hit), text_.size());
        if (EqualsFolded(window, text) && CountsAsWord(block, position)) return true;
        from = hit + 1;
    }
    return false;
}

// A window equals an ASCII text caselessly only if it is ASCII itself: any
// other character takes more bytes than the one ASCII character it could
// fold to (K, ſ), and a stray byte equals only itself.
bool TextMatcher::EqualsAsciiCaseless(const unsigned char* at) const {
    for (std::size_t i = 0; i < text_.size(); ++i) {
        if (AsciiLower(at[i]) != AsciiLower(static_cast<unsigned char>(text_[i]))) return false;
    }
    return true;
}

// Past the block's end lies its NUL, before its start a NUL is assumed.
bool TextMatcher::CountsAsWord(const unsigned char* block, std::size_t position) const {
    if (!wholeWords_) return true;
    const unsigned char before = position == 0 ? 0 : block[position - 1];
    const unsigned char after = block[position + text_.size()];
    return !IsWordByte(before) && !IsWordByte(after);
}

}  // namespace quorvane
