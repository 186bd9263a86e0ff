#include "rankplugin/RankChecksum.h"

namespace rankvue {
namespace {

// Bytes 0x80 to 0xFF count as negative numbers; the sum wraps on 32 bits.
std::uint32_t SignedByte(char byte) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(byte)));
}

std::uint32_t TimesThirtyThreeHash(std::string_view address) {
    std::uint32_t hash = 5381;
    for (char byte : address) hash = hash * 33u + SignedByte(byte);
    return hash;
}

std::uint32_t TimesSixtyFiveFiveNineNineHash(std::string_view address) {
    std::uint32_t hash = 0;
    for (char byte : address) hash = hash * 65599u + SignedByte(byte);
    return hash;
}

}  // namespace

std::uint32_t RankHash(std::string_view address) {
    const std::uint32_t h1 = TimesThirtyThreeHash(address);
    const std::uint32_t h2 = TimesSixtyFiveFiveNineNineHash(address);
    std::uint32_t t = h1 >> 2;
    t = ((t >> 4) & 0x3FFFFC0u) | (t & 0x3Fu);
    t = ((t >> 4) & 0x3FFC00u) | (t & 0x3FFu);
    t = ((t >> 4) & 0x3C000u) | (t & 0x3FFFu);
    return ((t & 0x3C000u) << 14) | ((t & 0x3C00u) << 10) | ((t & 0x3C0u) << 6) | ((t & 0x3Cu) << 2) |
           (h2 & 0x0F0F0F0Fu);
}

char RankCheckDigit(std::uint32_t hash) {
    unsigned sum = 0;
    unsigned digitCount = 0;
    do {
        const unsigned digit = hash % 10;
        sum += (digitCount % 2 == 0) ? digit : (2 * digit) % 10 + (2 * digit) / 10;
        ++digitCount;
        hash /= 10;
    } while (hash != 0);
    const unsigned remainder = sum % 10;
    if (remainder == 0) return '0';
    unsigned check = 10 - remainder;
    if (digitCount % 2 == 1) {
        if (check % 2 == 1) check += 9;
        check /= 2;
    }
    return char('0' + check);
}

std::string RankChecksumText(std::string_view address) {
    const std::uint32_t hash = RankHash(address);
    return std::string("7") + RankCheckDigit(hash) + std::to_string(hash);
}

}  // namespace rankvue
