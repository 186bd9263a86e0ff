#include "editor/TextFileFormat.h"

#include <algorithm>
#include <cstdint>

namespace quorvane {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
    std::uint8_t lead = at(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > bytes.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (at(i + k) & 0x3F);
    }
    if (length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) return 0;
    if (length == 4 && (value < 0x10000 || value > 0x10FFFF)) return 0;
    return length;
}

namespace {

// A file that is not valid UTF-8 is still read as UTF-8 when it is mostly
// valid: it holds more valid multi-byte sequences than runs of invalid bytes
// (a UTF-8 text with a stray or a cut byte). Latin-1 text has next to no
// valid multi-byte sequences, so it stays Latin-1, as does a tie.
//
// Each invalid byte 0xNN of such a file shows as the private-use character
// U+EFNN and is saved back as that byte, so a save changes only what was
// edited. The file's own characters of that range (U+EF80..U+EFFF) show as
// the escapes of their three bytes: every file comes back byte for byte. A
// character of the range typed into such a text is saved as its byte.
constexpr std::uint32_t kEscapeBase = 0xEF00;

struct Utf8Census {
    std::size_t validMultiByte = 0;
    std::size_t invalidRuns = 0;
};

Utf8Census CountUtf8(std::string_view bytes) {
    Utf8Census census;
    bool inInvalidRun = false;
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t length = Utf8SequenceLength(bytes, i);
        if (length == 0 && !inInvalidRun) ++census.invalidRuns;
        if (length > 1) ++census.validMultiByte;
        inInvalidRun = length == 0;
        i += std::max<std::size_t>(length, 1);
    }
    return census;
}

bool IsMostlyUtf8(std::string_view bytes) {
    Utf8Census census = CountUtf8(bytes);
    return census.validMultiByte > census.invalidRuns;
}

// Whether the valid sequence of length at bytes[i] is a character U+EF80..U+EFFF.
bool IsEscapeCharacter(std::string_view bytes, std::size_t i, std::size_t length) {
    auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
    return length == 3 && at(i) == 0xEE && (at(i + 1) == 0xBE || at(i + 1) == 0xBF);
}

void AppendEscape(std::string& text, std::uint8_t byte) {
    std::uint32_t code = kEscapeBase + byte;
    text.push_back(static_cast<char>(0xE0 | (code >> 12)));
    text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
}

std::string EscapeInvalidBytes(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t length = Utf8SequenceLength(bytes, i);
        if (length == 0 || IsEscapeCharacter(bytes, i, length)) {
            for (std::size_t end = i + std::max<std::size_t>(length, 1); i < end; ++i)
                AppendEscape(text, static_cast<std::uint8_t>(bytes[i]));
        } else {
            text.append(bytes.substr(i, length));
            i += length;
        }
    }
    return text;
}

// The inverse of EscapeInvalidBytes for the valid UTF-8 text of the control.
std::string UnescapeBytes(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = Utf8SequenceLength(text, i);
        if (IsEscapeCharacter(text, i, length)) {
            auto low = [&](std::size_t k) { return static_cast<std::uint32_t>(text[k]) & 0x3F; };
            bytes.push_back(static_cast<char>(((low(i + 1) << 6) | low(i + 2)) & 0xFF));
            i += 3;
        } else {
            std::size_t step = std::max<std::size_t>(length, 1);
            bytes.append(text.substr(i, step));
            i += step;
        }
    }
    return bytes;
}

std::string LineEndsToText(std::string_view bytes, LineEndStyle style) {
    if (style == LineEndStyle::Lf) return std::string(bytes);
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r' && style == LineEndStyle::Crlf && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        if (c == '\r' && style == LineEndStyle::Cr) c = '\n';
        text.push_back(c);
    }
    return text;
}

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes) {
        auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80) {
            text.push_back(c);
        } else {
            text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return text;
}

// nullopt when a character above U+00FF appears.
std::optional<std::string> Utf8ToLatin1(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<std::uint8_t>(text[i]);
        if (byte < 0x80) {
            bytes.push_back(text[i]);
        } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < text.size()) {
            bytes.push_back(static_cast<char>(((byte & 0x03) << 6) | (static_cast<std::uint8_t>(text[i + 1]) & 0x3F)));
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return bytes;
}

std::string TextToLineEnds(std::string_view text, LineEndStyle style) {
    if (style == LineEndStyle::Lf) return std::string(text);
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 32);
    for (char c : text) {
        if (c != '\n') {
            bytes.push_back(c);
        } else if (style == LineEndStyle::Crlf) {
            bytes.append("\r\n");
        } else {
            bytes.push_back('\r');
        }
    }
    return bytes;
}

}  // namespace

bool TextFileCodec::IsValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t length = Utf8SequenceLength(bytes, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

LineEndStyle TextFileCodec::DetectLineEnds(std::string_view bytes) {
    std::size_t crlf = 0, loneCr = 0, loneLf = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++crlf;
                ++i;
            } else {
                ++loneCr;
            }
        } else if (bytes[i] == '\n') {
            ++loneLf;
        }
    }
    // A lone CR in a CR LF file stays a character; a mix of styles keeps LF
    // as the break and every CR as a character, so nothing is lost either way.
    if (crlf > 0 && loneLf == 0) return LineEndStyle::Crlf;
    if (loneCr > 0 && crlf == 0 && loneLf == 0) return LineEndStyle::Cr;
    return LineEndStyle::Lf;
}

DecodedText TextFileCodec::Decode(std::string_view bytes) {
    DecodedText decoded;
    bool valid = IsValidUtf8(bytes);
    bool utf8 = valid || IsMostlyUtf8(bytes);
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark && utf8) {
        decoded.format.byteOrderMark = true;
        bytes.remove_prefix(kByteOrderMark.size());
    }
    decoded.format.encoding = utf8 ? TextEncoding::Utf8 : TextEncoding::Latin1;
    decoded.format.keepsInvalidBytes = utf8 && !valid;
    decoded.format.lineEnd = DetectLineEnds(bytes);
    decoded.utf8 = DecodeAs(bytes, decoded.format);
    return decoded;
}

std::string TextFileCodec::DecodeAs(std::string_view bytes, const TextFileFormat& format) {
    std::string text = LineEndsToText(bytes, format.lineEnd);
    if (format.encoding == TextEncoding::Utf8 && format.keepsInvalidBytes) return EscapeInvalidBytes(text);
    if (format.encoding == TextEncoding::Latin1 || !IsValidUtf8(text)) return Latin1ToUtf8(text);
    return text;
}

std::optional<std::string> TextFileCodec::Encode(std::string_view utf8, const TextFileFormat& format) {
    std::string bytes = TextToLineEnds(utf8, format.lineEnd);
    if (format.encoding == TextEncoding::Latin1) {
        std::optional<std::string> latin1 = Utf8ToLatin1(bytes);
        if (!latin1) return std::nullopt;
        return latin1;
    }
    if (format.keepsInvalidBytes) bytes = UnescapeBytes(bytes);
    if (format.byteOrderMark) bytes.insert(0, kByteOrderMark);
    return bytes;
}

}  // namespace quorvane
