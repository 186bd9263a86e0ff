/*
 * Converts file bytes to editable text and back so that any byte sequence survives the round trip.
 * Well-formed UTF-8 becomes its characters; a stray byte, or each byte of a character that would
 * not survive a text document, becomes the lone low surrogate U+DC00 plus the byte's value, and
 * BytesFromEditableText turns those units back into the same bytes.
 */
#include "ui/EditableBytes.h"

#include <algorithm>

namespace quorvane {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr char32_t kParagraphSeparator = 0x2029;

// The length of the well-formed UTF-8 character at bytes[at] and its code point; 0 when there is none.
std::size_t DecodeCharacter(std::string_view bytes, std::size_t at, char32_t& codePoint) {
    // Callers pass at < bytes.size(); the length check below keeps the continuation reads in
    // range.
    const auto byte = [&](std::size_t offset) { return static_cast<unsigned char>(bytes[at + offset]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    char32_t minimum;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    for (std::size_t offset = 1; offset < length; ++offset) {
        if ((byte(offset) & 0xC0) != 0x80) return 0;
        // Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9 with length 2; E0 80 80 decodes to 0,
        // below the minimum 0x800, and is rejected as overlong.
        codePoint = (codePoint << 6) | (byte(offset) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < minimum || codePoint > 0x10FFFF || surrogate ? 0 : length;
}

// Characters that would not come back from a text document as themselves.
bool TravelsEscaped(char32_t codePoint) {
    // Newline and tab pass as text; every other C0 control, carriage return included, travels
    // escaped.
    const bool control = codePoint < 0x20 && codePoint != '\n' && codePoint != '\t';
    return control || codePoint == kParagraphSeparator || codePoint == 0xFDD0 || codePoint == 0xFDD1;
}

void AppendUtf8(std::string& bytes, char32_t codePoint) {
    if (codePoint < 0x80) {
        bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes += static_cast<char>(0xC0 | (codePoint >> 6));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        bytes += static_cast<char>(0xE0 | (codePoint >> 12));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (codePoint >> 18));
        bytes += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

QString EditableTextFromBytes(std::string_view bytes) {
    QString text;
    text.reserve(qsizetype(bytes.size()));
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeCharacter(bytes, at, codePoint);
        // Example: bytes 61 FF 62 give "a", U+DCFF, "b".
        if (length == 0 || TravelsEscaped(codePoint)) {
            // Byte by byte: the whole character when it is well-formed, else the one stray byte.
            for (std::size_t offset = 0; offset < std::max<std::size_t>(length, 1); ++offset)
                text += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[at + offset])));
            at += std::max<std::size_t>(length, 1);
            continue;
        }
        text += QString::fromUcs4(&codePoint, 1);
        at += length;
    }
    return text;
}

std::string BytesFromEditableText(const QString& text) {
    std::string bytes;
    bytes.reserve(std::size_t(text.size()));
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t unit = text[index].unicode();
        // A valid surrogate pair is one code point above U+FFFF and is written as four UTF-8
        // bytes.
        if (QChar::isHighSurrogate(unit) && index + 1 < text.size() && QChar::isLowSurrogate(text[index + 1].unicode())) {
            AppendUtf8(bytes, QChar::surrogateToUcs4(unit, text[++index].unicode()));
        } else if (unit >= kEscapeBase && unit <= kEscapeBase + 0xFF) {
            bytes += static_cast<char>(unit - kEscapeBase);
        } else if (unit == kParagraphSeparator) {
            bytes += '\n';
        } else if (!QChar::isSurrogate(unit)) {
            AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}

}  // namespace quorvane
