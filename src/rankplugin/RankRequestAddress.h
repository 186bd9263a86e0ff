#pragma once
// The address of a rank request:
//   http://<service>/search?client=navclient-auto&features=Rank:&q=info:<site>&ch=<checksum>
// The site goes as it is, except for the bytes that cannot stand in an HTTP
// request line (controls, blanks, bytes above 0x7E) and "#", which would cut
// the query short; these are percent-escaped. The checksum is that of the
// site as given. The whole address is limited to 4095 characters.
#include <optional>
#include <string>
#include <string_view>

namespace rankvue {

inline constexpr const char* kDefaultRankService = "toolbarqueries.google.com";
inline constexpr const char* kRankServiceVariable = "RANKVUE_SERVICE";
inline constexpr std::size_t kRequestAddressLimit = 4095;

// "host" or "host:port" (a bracketed IPv6 literal is a host); nullopt for
// anything else, so that the variable cannot smuggle in a path or user.
std::optional<std::string> ParseServiceHost(std::string_view value);

// The service named by RANKVUE_SERVICE's value (may be null) or the default.
std::string ServiceHostFrom(const char* variableValue);

std::string EscapeForRequestLine(std::string_view text);

std::string RankRequestAddress(std::string_view serviceHost, std::string_view site);

}  // namespace rankvue
