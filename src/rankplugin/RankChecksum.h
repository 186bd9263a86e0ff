#pragma once
// The checksum the rank service expects with each site address: two string
// hashes folded into one 32-bit value, preceded by "7" and a check digit.
#include <cstdint>
#include <string>
#include <string_view>

namespace rankvue {

// The 32-bit hash of the address bytes (each taken as a signed byte).
std::uint32_t RankHash(std::string_view address);

// The check digit character ('0' to '9') of a hash.
char RankCheckDigit(std::uint32_t hash);

// "7", the check digit, then the hash in decimal: the request's "ch" value.
std::string RankChecksumText(std::string_view address);

}  // namespace rankvue
