#pragma once
// Address rules of the band: which addresses are web addresses, and the
// site root whose rank is asked for.
#include <string>
#include <string_view>

namespace rankvue {

inline constexpr std::size_t kSiteRootLimit = 2095;

// Begins with "http://" or "https://", letter case ignored.
bool IsWebAddress(std::string_view address);

// The address up to, not including, the first "/" after "://" (the whole
// address when there is none), at most kSiteRootLimit characters.
std::string SiteRootOf(std::string_view address);

}  // namespace rankvue
