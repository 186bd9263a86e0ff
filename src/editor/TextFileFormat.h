#pragma once
// How a text file's bytes map to the text the control shows: the encoding
// (UTF-8, with or without a byte-order mark and keeping a few invalid bytes
// as escapes, or a byte-preserving 8-bit decoding for anything else) and the
// line-end style.
// Decode and Encode are exact inverses for every byte string, so a text
// saved unchanged reproduces its file.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

enum class TextEncoding { Utf8, Latin1 };

// Crlf: every line break of the file is CR LF. Cr: every break is a lone CR.
// Lf: anything else; CRs that are not line breaks stay characters of the text.
enum class LineEndStyle { Lf, Crlf, Cr };

struct TextFileFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false;
    // UTF-8 whose invalid bytes are shown as escape characters and saved
    // back as those bytes (see TextFileFormat.cpp).
    bool keepsInvalidBytes = false;
    LineEndStyle lineEnd = LineEndStyle::Lf;
    bool operator==(const TextFileFormat&) const = default;
};

struct DecodedText {
    std::string utf8;  // "\n" line breaks
    TextFileFormat format;
};

// Length of the UTF-8 sequence at bytes[i], 0 when it is not a valid one
// (overlong forms, surrogates and values beyond U+10FFFF are invalid).
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t i);

class TextFileCodec {
public:
    static DecodedText Decode(std::string_view bytes);
    // Decodes with a format chosen before (inserting a file into a text).
    static std::string DecodeAs(std::string_view bytes, const TextFileFormat& format);
    // nullopt when the text holds a character the 8-bit encoding cannot hold.
    static std::optional<std::string> Encode(std::string_view utf8, const TextFileFormat& format);

    static bool IsValidUtf8(std::string_view bytes);
    static LineEndStyle DetectLineEnds(std::string_view bytes);
};

}  // namespace quorvane
