// The checksum must match the service's bit for bit: the published vectors,
// and a second implementation written from the rules on 64-bit arithmetic
// and decimal text, over many addresses including bytes above 0x7F.
#include "rankplugin/RankChecksum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

using rankvue::RankCheckDigit;
using rankvue::RankChecksumText;
using rankvue::RankHash;

// All reference arithmetic is kept modulo 2^32 in 64-bit values.
constexpr std::uint64_t kWord = 0x100000000ull;

// The built-in % keeps the sign of a negative value, so adding kWord and taking % again brings it
// into 0 … 2^32 - 1: -128 becomes 2^32 - 128.
std::uint64_t Wrap(std::int64_t value) { return std::uint64_t(((value % std::int64_t(kWord)) + std::int64_t(kWord)) % std::int64_t(kWord)); }

std::uint64_t ReferenceHash(const std::string& address, std::uint64_t start, std::uint64_t factor) {
    std::uint64_t hash = start;
    // Each byte enters as a signed char; hash × factor stays below 2^64 because hash is below 2^32
    // and factor is at most 65599.
    for (char c : address) hash = Wrap(std::int64_t((hash * factor) % kWord) + static_cast<signed char>(c));
    return hash;
}

// Moves bit fields as the folding steps describe them, one bit at a time.
std::uint64_t ReferenceFold(std::uint64_t h1, std::uint64_t h2) {
    auto bit = [](std::uint64_t v, int i) { return (v >> i) & 1u; };
    // Starting from h1 shifted right by 2, each of the three passes keeps the low 6, 10 or 14 bits
    // and moves the bits above them down by 4, closing one gap at a time.
    std::uint64_t t = h1 >> 2, next = 0;
    for (int i = 0; i < 32; ++i) next |= (i < 6 ? bit(t, i) : (i < 26 ? bit(t, i + 4) : 0)) << i;
    t = next, next = 0;
    for (int i = 0; i < 32; ++i) next |= (i < 10 ? bit(t, i) : (i < 22 ? bit(t, i + 4) : 0)) << i;
    t = next, next = 0;
    for (int i = 0; i < 32; ++i) next |= (i < 14 ? bit(t, i) : (i < 18 ? bit(t, i + 4) : 0)) << i;
    t = next;
    // The low nibble of each byte comes from h2 and the high nibble from bits 2 to 17 of the
    // folded value, four bits per byte.
    std::uint64_t hash = h2 & 0x0F0F0F0Fu;
    for (int group = 0; group < 4; ++group)
        for (int i = 0; i < 4; ++i) hash |= bit(t, 2 + 4 * group + i) << (4 + 8 * group + i);
    return hash;
}

// Works on the decimal digits from the right: digits in odd places, counting from 0, are doubled
// and their digit sums added. A total ending in 0 gives '0'; otherwise g = 10 - total % 10, and
// with an odd digit count g is halved, an odd g first taking 9 more. For hash 5: total 5, g = 5,
// one digit, (5 + 9) / 2 = 7.
char ReferenceCheckDigit(std::uint64_t hash) {
    const std::string digits = std::to_string(hash);
    int sum = 0;
    for (std::size_t position = 0; position < digits.size(); ++position) {
        const int d = digits[digits.size() - 1 - position] - '0';
        sum += position % 2 == 0 ? d : (2 * d) % 10 + (2 * d) / 10;
    }
    if (sum % 10 == 0) return '0';
    int g = 10 - sum % 10;
    if (digits.size() % 2 == 1) g = (g % 2 == 1 ? g + 9 : g) / 2;
    return char('0' + g);
}

std::string ReferenceChecksumText(const std::string& address) {
    const std::uint64_t hash = ReferenceFold(ReferenceHash(address, 5381, 33), ReferenceHash(address, 0, 65599));
    // The text is "7", then the check digit, then the hash in decimal.
    return "7" + std::string(1, ReferenceCheckDigit(hash)) + std::to_string(hash);
}

TEST(RankChecksum, PublishedVectors) {
    EXPECT_EQ(ReferenceHash("abc", 5381, 33), 193485963u);
    EXPECT_EQ(ReferenceHash("abc", 0, 65599), 807794786u);
    EXPECT_EQ(RankHash("abc"), 8738946u);
    EXPECT_EQ(RankCheckDigit(8738946u), '2');
    EXPECT_EQ(RankChecksumText("abc"), "728738946");
    // The empty address hashes to 4096 from the start values alone, with check digit 7.
    EXPECT_EQ(RankChecksumText(""), "774096");
}

TEST(RankChecksum, BytesAboveSevenBitsCountAsNegative) {
    // 0x80 enters as -128: h1 = 5381 * 33 - 128, h2 = 2^32 - 128.
    EXPECT_EQ(RankHash("\x80"), ReferenceFold(5381u * 33u - 128u, kWord - 128u));
    // Reading 0x80 as +128 must give another hash, so this test tells the two readings apart.
    EXPECT_NE(RankHash("\x80"), ReferenceFold(5381u * 33u + 128u, 128u));
    EXPECT_EQ(RankChecksumText("http://b\xC3\xBC" "cher.example"), ReferenceChecksumText("http://b\xC3\xBC" "cher.example"));
}

TEST(RankChecksum, CheckDigitRules) {
    struct Case {
        std::uint32_t hash;
        char digit;
    };
    // 0: the single digit 0; 1, 5, 2: odd counts halve (odd g plus 9 first);
    // 10, 4096, 1000000000, 19: even counts keep g; 91: the sum ends in 0.
    const Case cases[] = {{0, '0'}, {1, '9'}, {5, '7'}, {2, '4'}, {10, '8'}, {4096, '7'}, {1000000000u, '8'}, {91, '0'}, {19, '9'}};
    // Every case is checked against both the library's digit and the reference's, so the two rules
    // agree as well.
    for (const Case& c : cases) {
        EXPECT_EQ(RankCheckDigit(c.hash), c.digit) << c.hash;
        EXPECT_EQ(ReferenceCheckDigit(c.hash), c.digit) << c.hash;
    }
}

TEST(RankChecksum, AgreesWithReferenceOnManyAddresses) {
    // A fixed seed makes a failing round repeat; bytes run from 1 to 255, so no address holds a
    // zero byte.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> length(0, 80);
    std::uniform_int_distribution<int> byte(1, 255);
    for (int round = 0; round < 5000; ++round) {
        std::string address;
        for (int i = length(random); i > 0; --i) address += char(byte(random));
        ASSERT_EQ(RankChecksumText(address), ReferenceChecksumText(address)) << "round " << round;
    }
    // Besides small counts, this covers the largest 32-bit hash and 2^31, whose top bit is set.
    for (std::uint32_t hash : {0u, 9u, 99u, 12345u, 4294967295u, 2147483648u})
        EXPECT_EQ(RankCheckDigit(hash), ReferenceCheckDigit(hash)) << hash;
}

}  // namespace
