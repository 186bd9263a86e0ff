#pragma once
// Finds a byte string in one block of a file the way the text search
// defines a match: with or without case (ASCII letters and Unicode simple
// case folding over exactly as many bytes as the text has), and optionally
// only as a whole word, where the bytes just outside the block count as NUL.
// The answer is that of trying every start position in turn; the candidates
// are found with memchr on the text's rarest byte so that most of the block
// is never compared.
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

struct TextScanOptions {
    bool matchCase = false;
    bool wholeWords = false;
    bool searchNonText = false;
};

class TextMatcher {
public:
    TextMatcher(std::string_view text, bool matchCase, bool wholeWords);

    std::size_t Length() const { return text_.size(); }

    // True when the text occurs (as a whole word if asked) at a position
    // 0..size-Length() of block. block[size] must be readable and NUL.
    bool FindIn(const unsigned char* block, std::size_t size) const;

private:
    enum class Method { Exact, AsciiCaseless, FoldedFirstByte };

    bool FindExact(const unsigned char* block, std::size_t size) const;
    bool FindAsciiCaseless(const unsigned char* block, std::size_t size) const;
    bool FindFoldedFirstByte(const unsigned char* block, std::size_t size) const;
    bool EqualsAsciiCaseless(const unsigned char* at) const;
    bool CountsAsWord(const unsigned char* block, std::size_t position) const;

    std::string text_;
    bool wholeWords_;
    Method method_;
    // The byte of the text least likely in ordinary files, and its offset;
    // for caseless ASCII search also its other case.
    std::size_t anchorOffset_ = 0;
    unsigned char anchor_ = 0;
    unsigned char anchorOtherCase_ = 0;
};

// True for A–Z, a–z, 0–9 and "_".
bool IsWordByte(unsigned char byte);

}  // namespace quorvane
