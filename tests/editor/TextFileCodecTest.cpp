// Decoding a file's bytes for the editor and encoding the text back: every
// byte string survives a round trip unchanged.
#include <gtest/gtest.h>

#include <string>

#include "editor/TextFileFormat.h"

using namespace quorvane;

namespace {

// bytes is the file's contents. encoding and lineEnd are the format Decode must detect from them.
struct RoundTripCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    LineEndStyle lineEnd;
    std::string shownText;  // what the control gets
};

// The bytes 0 to 255 in order, including NUL, CR, LF and every high byte. Decoding must fall back
// to Latin-1 for them.
std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    return bytes;
}

}  // namespace

TEST(TextFileCodec, EveryKindOfFileRoundTripsByteForByte) {
    const std::vector<RoundTripCase> cases = {
        {"utf8 lf", "caf\xC3\xA9\nna\xC3\xAFve\n", TextEncoding::Utf8, LineEndStyle::Lf, "caf\xC3\xA9\nna\xC3\xAFve\n"},
        {"latin1 bytes", "caf\xE9\r\n\xA0\xFF\r\n", TextEncoding::Latin1, LineEndStyle::Crlf, "caf\xC3\xA9\n\xC2\xA0\xC3\xBF\n"},
        {"crlf", "one\r\ntwo\r\n", TextEncoding::Utf8, LineEndStyle::Crlf, "one\ntwo\n"},
        {"cr only", "one\rtwo\r", TextEncoding::Utf8, LineEndStyle::Cr, "one\ntwo\n"},
        {"mixed lf and crlf", "one\r\ntwo\nthree\r\n", TextEncoding::Utf8, LineEndStyle::Lf, "one\r\ntwo\nthree\r\n"},
        {"lone cr inside crlf file", "a\rb\r\nc\r\n", TextEncoding::Utf8, LineEndStyle::Crlf, "a\rb\nc\n"},
        {"no final newline", "last line", TextEncoding::Utf8, LineEndStyle::Lf, "last line"},
        {"crlf without final break", "a\r\nb", TextEncoding::Utf8, LineEndStyle::Crlf, "a\nb"},
        {"empty", "", TextEncoding::Utf8, LineEndStyle::Lf, ""},
        {"byte order mark", "\xEF\xBB\xBFhi\r\n", TextEncoding::Utf8, LineEndStyle::Crlf, "hi\n"},
        {"truncated utf8 sequence", "ab\xE2\x82", TextEncoding::Latin1, LineEndStyle::Lf, "ab\xC3\xA2\xC2\x82"},
        {"overlong form is not utf8", "\xC0\xAF", TextEncoding::Latin1, LineEndStyle::Lf, "\xC3\x80\xC2\xAF"},
    };
    // Every case must decode to its expected format and shown text, and then encode with that same
    // format back to the exact input bytes. That is how a dropped byte order mark, CRs kept in
    // mixed files, and a missing final newline all come back.
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedText decoded = TextFileCodec::Decode(c.bytes);
        EXPECT_EQ(decoded.format.encoding, c.encoding);
        EXPECT_EQ(decoded.format.lineEnd, c.lineEnd);
        EXPECT_EQ(decoded.utf8, c.shownText);
        // Encode returns no value when the text cannot be written in the given format.
        std::optional<std::string> encoded = TextFileCodec::Encode(decoded.utf8, decoded.format);
        ASSERT_TRUE(encoded.has_value());
        EXPECT_EQ(*encoded, c.bytes);
    }
}

TEST(TextFileCodec, AllByteValuesSurviveInEveryOrder) {
    std::string bytes = AllBytes();
    std::string reversed(bytes.rbegin(), bytes.rend());
    // Forward, reversed, and both joined by CRLF: each one must detect as Latin-1 and encode back
    // unchanged.
    for (const std::string& input : {bytes, reversed, bytes + "\r\n" + reversed}) {
        DecodedText decoded = TextFileCodec::Decode(input);
        EXPECT_EQ(decoded.format.encoding, TextEncoding::Latin1);
        EXPECT_EQ(TextFileCodec::Encode(decoded.utf8, decoded.format), input);
    }
}

TEST(TextFileCodec, EditedTextTakesTheFileLineEnds) {
    DecodedText decoded = TextFileCodec::Decode("a\r\nb\r\n");
    // The inserted line gets the CRLF that the file's other lines use.
    EXPECT_EQ(TextFileCodec::Encode("a\nnew\nb\n", decoded.format), "a\r\nnew\r\nb\r\n");
}

TEST(TextFileCodec, ACharacterBeyondLatin1CannotBeSavedIn8Bits) {
    DecodedText decoded = TextFileCodec::Decode("\xE9t\xE9");
    ASSERT_EQ(decoded.format.encoding, TextEncoding::Latin1);
    // A Latin-1 format refuses the character outright instead of writing a substitute byte.
    EXPECT_FALSE(TextFileCodec::Encode("\xE2\x82\xAC", decoded.format).has_value());  // the euro sign
    TextFileFormat utf8 = decoded.format;
    utf8.encoding = TextEncoding::Utf8;
    // The same text saves once only the encoding is switched to UTF-8.
    EXPECT_EQ(TextFileCodec::Encode("\xE2\x82\xAC", utf8), "\xE2\x82\xAC");
}

// A file that is UTF-8 but for a few bad bytes shows its text as UTF-8 and
// keeps each bad byte as an escape character (0xNN shows as U+EFNN).
TEST(TextFileCodec, MostlyValidUtf8KeepsItsBadBytesAndPureLatin1StaysLatin1) {
    struct EscapeCase {
        const char* name;
        std::string bytes;
        bool utf8;  // else Latin-1, as before
        std::string shownText;
    };
    const std::vector<EscapeCase> cases = {
        {"one bad byte", "caf\xC3\xA9 \xFF na\xC3\xAFve\n", true, "caf\xC3\xA9 \xEE\xBF\xBF na\xC3\xAFve\n"},
        {"a cut sequence counts once", "\xE2\x82\xAC\xE2\x82\xAC \xE2\x82", true,
         "\xE2\x82\xAC\xE2\x82\xAC \xEE\xBF\xA2\xEE\xBE\x82"},
        // The file's own U+EF80 is kept as its three bytes, so it cannot come back as 0x80.
        {"an escape character of the file", "\xC3\xA9\xC3\xA9\xFF\xEE\xBE\x80", true,
         "\xC3\xA9\xC3\xA9\xEE\xBF\xBF\xEE\xBF\xAE\xEE\xBE\xBE\xEE\xBE\x80"},
        {"byte order mark and crlf", "\xEF\xBB\xBF\xC3\xA9\xE9\r\n", true, "\xC3\xA9\xEE\xBF\xA9\n"},
        {"pure latin1", "caf\xE9 na\xEFve \xC0\xC9", false, "caf\xC3\xA9 na\xC3\xAFve \xC3\x80\xC3\x89"},
        {"as many bad runs as characters", "\xC3\xA9 \xE9", false, "\xC3\x83\xC2\xA9 \xC3\xA9"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedText decoded = TextFileCodec::Decode(c.bytes);
        EXPECT_EQ(decoded.format.encoding, c.utf8 ? TextEncoding::Utf8 : TextEncoding::Latin1);
        // keepsInvalidBytes is set exactly when the file is taken as UTF-8 with escaped bytes. A
        // pure Latin-1 file leaves it off.
        EXPECT_EQ(decoded.format.keepsInvalidBytes, c.utf8);
        EXPECT_EQ(decoded.utf8, c.shownText);
        EXPECT_EQ(TextFileCodec::Encode(decoded.utf8, decoded.format), c.bytes);
    }
    // Any character can be added to such a text; only the escapes become bytes.
    DecodedText decoded = TextFileCodec::Decode("\xC3\xA9t\xC3\xA9 \xFF");
    EXPECT_EQ(TextFileCodec::Encode("\xC3\xA9t\xC3\xA9 \xEE\xBF\xBF \xE2\x82\xAC \xF0\x9F\x98\x80", decoded.format),
              "\xC3\xA9t\xC3\xA9 \xFF \xE2\x82\xAC \xF0\x9F\x98\x80");
}
