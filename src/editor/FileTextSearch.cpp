/*
 * Finds the query text directly in a file's raw bytes, so no decoded copy of the file is held in
 * memory. The constructor encodes the query into the file's own format. It builds a second copy in
 * which each character has its other case, and it picks a "pivot" byte that is rare in common
 * text. First and Last then load the file in windows of kWindow bytes, each with a few bytes of
 * context. Scan uses FindEither to jump between places where the pivot byte occurs, and MatchesAt
 * checks each candidate against the two copies character by character. When whole-word matching is
 * on, IsWordAround also tests the characters on either side of the match.
 */
#include "editor/FileTextSearch.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "editor/FileBlockCache.h"
#include "editor/FileTextModel.h"
#include "editor/TextFileFormat.h"

namespace quorvane {

namespace {

// How often a byte turns up in common text (lower is rarer): letters by
// their frequency in English, then digits, blanks and line ends last.
int Commonness(char c) {
    // The rank is the position in kLetters plus 10, so 'z' scores 10 and 'e' scores 35. Bytes of
    // 0x80 and above score 5, lower than any letter, and symbols not listed below score 8.
    static constexpr std::string_view kLetters = "zqxjkvbpygfwmucldrhsnioate";
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) return 5;
    const char lower = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte);
    if (const std::size_t at = kLetters.find(lower); at != std::string_view::npos) return 10 + static_cast<int>(at);
    if (lower >= '0' && lower <= '9') return 30;
    if (lower == ' ' || lower == '\n' || lower == '\r' || lower == '\t') return 50;
    if (lower == '.' || lower == ',' || lower == ':' || lower == '=' || lower == '-') return 25;
    return 8;
}

// The other case of a character, for the scripts whose two cases take the
// same number of bytes (Latin, Greek, Cyrillic); the character itself else.
char32_t OtherCase(char32_t c) {
    // The lambda maps c between an upper block and a lower block of count characters, and returns
    // 0 when c is in neither block. This is only used for c at or above 0x80, where no real
    // partner is 0.
    auto swap = [c](char32_t upper, char32_t lower, char32_t count) -> char32_t {
        if (c >= upper && c < upper + count) return c - upper + lower;
        if (c >= lower && c < lower + count) return c - lower + upper;
        return 0;
    };
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : (c >= 'a' && c <= 'z' ? c - 32 : c);
    // ×, ÷ and ß sit inside the Latin-1 letter blocks but get no partner here, so they come back
    // unchanged.
    if (c == 0xD7 || c == 0xF7 || c == 0xDF) return c;
    if (char32_t s = swap(0xC0, 0xE0, 0x1F)) return s;
    // Latin Extended-A pairs neighbouring code points. Mostly the even one is upper, but in
    // 0x139–0x148 and 0x179–0x17E the odd one is upper. For example, 0x100 gives 0x101, 0x139
    // gives 0x13A and 0x13A gives 0x139. The excluded code points fall through and come back
    // unchanged.
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        return (c % 2 == 1) == oddUpper ? c + 1 : c - 1;
    }
    // Maps Greek 0x391–0x3A9 to and from 0x3B1–0x3C9. An input of 0x3A2 is kept out and returned
    // unchanged.
    if (char32_t s = swap(0x391, 0x3B1, 0x19); s && c != 0x3A2) return s;
    if (char32_t s = swap(0x410, 0x430, 0x20)) return s;
    if (char32_t s = swap(0x400, 0x450, 0x10)) return s;
    return c;
}

// Letters and digits as the control counts them for whole words, for the
// scripts a text file commonly holds; symbols, punctuation and the escape
// characters of invalid bytes are not.
bool IsWordCharacter(char32_t c) {
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (c < 0x100) return c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
    if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, symbols, arrows, boxes
    if (c >= 0x3000 && c <= 0x303F) return false;  // CJK punctuation
    if (c >= 0xE000 && c <= 0xF8FF) return false;  // private use (escapes)
    if (c >= 0xFE30 && c <= 0xFE4F) return false;
    // Every other character below 0xFFF0, such as other letters and CJK ideographs, counts as a
    // word character. The byte order mark 0xFEFF does not.
    return c != 0xFEFF && c < 0xFFF0;
}

// The first of either byte in [p, p + size): both cases of a letter in one pass.
const char* FindEither(const char* p, std::size_t size, char a, char b) {
    // When both bytes are the same, as with case-sensitive search or a character that has no other
    // case, memchr does the job.
    if (a == b) return static_cast<const char*>(std::memchr(p, a, size));
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi8(a), wantB = _mm_set1_epi8(b);
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // Each of the 16 lanes is compared with both bytes. movemask sets bit k for lane k, and
        // ctz picks the lowest set bit, which is the first hit; a mask of 0b1000 means offset 3.
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, wantA), _mm_cmpeq_epi8(chunk, wantB)));
        if (mask != 0) return p + i + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    // Handles the tail shorter than 16 bytes, or the whole range when SSE2 is not available.
    for (; i < size; ++i)
        if (p[i] == a || p[i] == b) return p + i;
    return nullptr;
}

// Writes one to three bytes, so only code points below 0x10000 come out right. For a larger one
// the result is not four bytes long, so the constructor's length check keeps the exact bytes
// instead.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Combines the payload bits of the lead byte with six bits from each continuation byte; for
// example, C3 A9 gives (0xC3 & 0x1F) = 3, then (3 << 6) | 0x29 = 0xE9. A length of 0 or 1 returns
// the byte itself, so in 8-bit encodings each byte value is treated as a code point.
char32_t DecodeAt(std::string_view bytes, std::size_t at, std::size_t length) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (length <= 1) return lead;
    char32_t c = lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(bytes[at + k]) & 0x3F);
    return c;
}

}  // namespace

FileTextSearch::FileTextSearch(FileTextModel& model, std::string_view utf8, FindOptions options)
    : model_(model), options_(options), utf8_(model.Format().encoding == TextEncoding::Utf8) {
    TextFileFormat form = model.Format();
    // The byte order mark is turned off so the encoded query is just the text, not a file start.
    form.byteOrderMark = false;
    std::optional<std::string> bytes = TextFileCodec::Encode(utf8, form);
    // Empty or unencodable text leaves exact_ empty, so CanMatch is false and both First and Last
    // return no match.
    if (!bytes || bytes->empty()) return;
    exact_ = *bytes;
    for (std::size_t i = 0; i < exact_.size();) {
        // An invalid sequence, which reports length 0, is taken as one byte so the loop still
        // advances.
        std::size_t length = utf8_ ? std::max<std::size_t>(Utf8SequenceLength(exact_, i), 1) : 1;
        charStarts_.push_back(i);
        const char32_t c = DecodeAt(exact_, i, length);
        // With matchCase set, other_ equals exact_, so the second comparison in MatchesAt never
        // accepts anything the first one rejects.
        const char32_t o = options_.matchCase ? c : OtherCase(c);
        std::string variant;
        if (utf8_) AppendUtf8(variant, o);
        else variant.push_back(static_cast<char>(o));
        // Each character keeps the same byte width in other_ as in exact_, so charStarts_ and
        // pivot_ index both strings alike. If the other case would change the width, the character
        // keeps its exact bytes and matches only in that case.
        other_ += variant.size() == length ? variant : exact_.substr(i, length);
        i += length;
    }
    charStarts_.push_back(exact_.size());
    // The strict comparison keeps the earliest of equally rare bytes. For "Hello" the scores are H
    // 28, e 35, l 25, l 25, o 32, so pivot_ becomes 2.
    for (std::size_t i = 1; i < exact_.size(); ++i)
        if (Commonness(exact_[i]) < Commonness(exact_[pivot_])) pivot_ = i;
}

void FileTextSearch::Load(Window& window, std::uint64_t from, std::uint64_t to) {
    // Four bytes of context at both sides decide whole words.
    window.base = from - std::min<std::uint64_t>(from, 4);
    const std::uint64_t end = std::min(to + 4, model_.Length());
    window.bytes.resize(static_cast<std::size_t>(end - window.base));
    // Shrinks the buffer to the count actually read, so a file that turned out shorter leaves a
    // short window.
    window.bytes.resize(ReadAt(model_.Bytes().Fd(), window.base, window.bytes.size(), window.bytes.data()));
}

bool FileTextSearch::MatchesAt(const Window& window, std::size_t at) const {
    // A candidate whose bytes would run past the window's end cannot match.
    if (at + exact_.size() > window.bytes.size()) return false;
    const char* bytes = window.bytes.data() + at;
    // Each character may match in either form on its own, so a case-insensitive "hello" also
    // matches "HeLLo".
    for (std::size_t k = 0; k + 1 < charStarts_.size(); ++k) {
        const std::size_t start = charStarts_[k], length = charStarts_[k + 1] - start;
        if (std::memcmp(bytes + start, exact_.data() + start, length) != 0 &&
            std::memcmp(bytes + start, other_.data() + start, length) != 0)
            return false;
    }
    return !options_.wholeWord || IsWordAround(window, at);
}

// As the control's rule: no word character just before or just after the match.
bool FileTextSearch::IsWordAround(const Window& window, std::size_t at) const {
    const std::string_view bytes = window.bytes;
    auto isWordAt = [&](std::size_t i) {
        const std::size_t length = utf8_ ? Utf8SequenceLength(bytes, i) : 1;
        return length > 0 && IsWordCharacter(DecodeAt(bytes, i, length));
    };
    // A match at the start of the text has nothing before it to test.
    if (window.base + at > model_.TextStart() && at > 0) {
        std::size_t lead = at - 1;
        while (utf8_ && lead > 0 && at - lead < 4 && (static_cast<unsigned char>(bytes[lead]) & 0xC0) == 0x80) --lead;
        if (isWordAt(lead)) return false;
    }
    const std::size_t after = at + exact_.size();
    // When no byte follows the match, which happens at the end of the file, the end counts as a
    // word boundary.
    return after >= bytes.size() || !isWordAt(after);
}

std::int64_t FileTextSearch::Scan(const Window& window, std::uint64_t from, std::uint64_t to, bool last) const {
    const char* bytes = window.bytes.data();
    const std::size_t size = window.bytes.size();
    const std::size_t until = static_cast<std::size_t>(std::min<std::uint64_t>(to - window.base, size));
    std::int64_t found = -1;
    for (std::size_t at = static_cast<std::size_t>(from - window.base); at < until;) {
        const std::size_t pivotFrom = at + pivot_;
        if (pivotFrom >= size) break;
        // The pivot byte is searched for up to the window's end, not up to until; a hit past until
        // is caught by the check below.
        const char* hit = FindEither(bytes + pivotFrom, size - pivotFrom, exact_[pivot_], other_[pivot_]);
        if (!hit) break;
        // The match would start pivot_ bytes before the hit: with pivot_ 2 and a hit at window
        // index 7, the candidate is 5.
        const std::size_t candidate = static_cast<std::size_t>(hit - bytes) - pivot_;
        if (candidate >= until) break;
        if (MatchesAt(window, candidate)) {
            found = static_cast<std::int64_t>(window.base + candidate);
            // With last set the scan goes on, so found ends up as the last match that starts
            // before until.
            if (!last) break;
        }
        // Resuming one byte after the candidate lets overlapping matches be found.
        at = candidate + 1;
    }
    return found;
}

FileMatch FileTextSearch::First(std::uint64_t start, std::uint64_t end, SearchFeedback* feedback) {
    FileMatch match;
    end = std::min(end, model_.Length());
    start = std::max(start, model_.TextStart());
    if (!CanMatch() || end < start + exact_.size()) return match;
    // For example, end 100 and a 3-byte text give lastStart 98. Matches may then start at 0 to 97,
    // and the last possible one covers 97 to 99.
    const std::uint64_t lastStart = end - exact_.size() + 1;  // matches start before this
    Window window;
    for (std::uint64_t at = start; at < lastStart; at += kWindow) {
        const std::uint64_t to = std::min<std::uint64_t>(lastStart, at + kWindow);
        // Loading exact_.size() - 1 bytes past to keeps a match that starts just before to whole
        // within the window.
        Load(window, at, std::min(end, to + exact_.size() - 1));
        if (std::int64_t found = Scan(window, at, to, false); found >= 0)
            return {found, exact_.size(), false};
        // Progress is counted in start positions covered, out of all the start positions in the
        // range.
        if (feedback && !feedback->Continue(to - start, lastStart - start)) return {-1, 0, true};
        if (window.bytes.size() < to - window.base) break;  // the file was cut short
    }
    return match;
}

FileMatch FileTextSearch::Last(std::uint64_t start, std::uint64_t end, SearchFeedback* feedback) {
    FileMatch match;
    end = std::min(end, model_.Length());
    start = std::max(start, model_.TextStart());
    if (!CanMatch() || end < start + exact_.size()) return match;
    const std::uint64_t lastStart = end - exact_.size() + 1;
    Window window;
    for (std::uint64_t to = lastStart; to > start;) {
        const std::uint64_t from = to - std::min<std::uint64_t>(kWindow, to - start);
        Load(window, from, std::min(end, to + exact_.size() - 1));
        // Windows are taken from the end backwards and Scan reports the last match in each window,
        // so the first window that holds a match gives the overall last one.
        if (std::int64_t found = Scan(window, from, to, true); found >= 0) return {found, exact_.size(), false};
        if (feedback && !feedback->Continue(lastStart - from, lastStart - start)) return {-1, 0, true};
        // The next window ends where this one began; candidates starting there were already
        // checked.
        to = from;
    }
    return match;
}

}  // namespace quorvane
