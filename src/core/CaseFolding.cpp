/*
 * Folds and compares UTF-8 names one character at a time. NextFoldedChar is the single stepping
 * point: ASCII goes through a lookup table, a well-formed multi-byte sequence is decoded by
 * DecodeMultiByte and folded by ICU, and any other byte becomes kIllFormedByteBase plus itself.
 * CompareFolded and CharacterCount walk text with the same steps. AppendFoldKey re-encodes each
 * folded value with AppendUtf8, so the byte order of a key follows CompareFolded.
 */
#include "core/CaseFolding.h"

#include <unicode/uchar.h>

#include <array>

namespace quorvane {
namespace {

// Built at compile time, and only 'A'..'Z' change, by +32 to their lower case, so 'A' (65) maps to
// 'a' (97); bytes 0x80 and up are never looked up in it.
constexpr std::array<unsigned char, 128> MakeAsciiFold() {
    std::array<unsigned char, 128> table{};
    for (int c = 0; c < 128; ++c) table[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return table;
}
constexpr std::array<unsigned char, 128> kAsciiFold = MakeAsciiFold();

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one well-formed UTF-8 sequence of 2..4 bytes at position; returns
// false (and leaves position alone) for an ill-formed one.
bool DecodeMultiByte(std::string_view text, std::size_t& position, char32_t& codePoint) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    const unsigned char lead = bytes[position];
    std::size_t length = 0;
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
    // Leads 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5 and up would lie past
    // U+10FFFF, so they fall to the ill-formed case.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) secondLow = 0xA0;  // no overlong forms
        if (lead == 0xED) secondHigh = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F; // nothing above U+10FFFF
    } else {
        return false;
    }
    // Checked before any byte past the lead is read, so a sequence cut off at the end of text is
    // ill-formed instead of read past the end.
    if (size - position < length) return false;
    const unsigned char second = bytes[position + 1];
    if (second < secondLow || second > secondHigh) return false;
    // The lead keeps 7 minus length payload bits: for C3 A9 the mask is 0x1F, giving 0x03, and
    // then (0x03 << 6) | 0x29 = 0xE9.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char byte = bytes[position + i];
        if (!IsContinuation(byte)) return false;
        value = (value << 6) | (byte & 0x3F);
    }
    position += length;
    codePoint = value;
    return true;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < kIllFormedByteBase) {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF8));
        out.push_back(static_cast<char>(c - kIllFormedByteBase));
    }
}

}  // namespace

char32_t NextFoldedChar(std::string_view text, std::size_t& position) {
    const unsigned char byte = static_cast<unsigned char>(text[position]);
    if (byte < 0x80) {
        ++position;
        return kAsciiFold[byte];
    }
    char32_t codePoint = 0;
    if (DecodeMultiByte(text, position, codePoint))
        return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(codePoint), U_FOLD_CASE_DEFAULT));
    // One byte is consumed, so the rest of a broken sequence is read again from its next byte; a
    // lone 0xFF gives 0x1100FF.
    ++position;
    return kIllFormedByteBase + byte;
}

// Steps exactly as NextFoldedChar does, so the count matches the characters that CompareFolded
// sees.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t position = 0; position < text.size(); ++count) {
        if (static_cast<unsigned char>(text[position]) < 0x80) {
            ++position;
            continue;
        }
        char32_t ignored = 0;
        if (!DecodeMultiByte(text, position, ignored)) ++position;
    }
    return count;
}

int CompareFolded(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = NextFoldedChar(a, i);
        const char32_t cb = NextFoldedChar(b, j);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When one text runs out first, the longer one is greater: "abc" against "ABCd" gives -1.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool EqualsFolded(std::string_view a, std::string_view b) { return CompareFolded(a, b) == 0; }

void AppendFoldKey(std::string& key, std::string_view text) {
    // Runs of ASCII, the common case, are folded in place in one go.
    const std::size_t start = key.size();
    // Sized for a text that is all ASCII, whose folded key has the same byte length. At the first
    // non-ASCII byte the key is cut back to the folded prefix and the rest is appended, because
    // folding can change a character's UTF-8 length.
    key.resize(start + text.size());
    std::size_t position = 0;
    for (; position < text.size(); ++position) {
        const unsigned char byte = static_cast<unsigned char>(text[position]);
        if (byte >= 0x80) break;
        key[start + position] = static_cast<char>(kAsciiFold[byte]);
    }
    if (position == text.size()) return;
    key.resize(start + position);
    while (position < text.size()) {
        const unsigned char byte = static_cast<unsigned char>(text[position]);
        if (byte < 0x80) {
            key.push_back(static_cast<char>(kAsciiFold[byte]));
            ++position;
        } else {
            AppendUtf8(key, NextFoldedChar(text, position));
        }
    }
}

std::string FoldKey(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    AppendFoldKey(key, text);
    return key;
}

}  // namespace quorvane
