/*
 * Checks the service host taken from the environment and builds the request address for a site.
 * RankRequestAddress appends the escaped site and its checksum to a fixed query, then trims the
 * result. It tells LimitLength where the site part begins, so the trim never looks back into the
 * fixed prefix.
 */
#include "rankplugin/RankRequestAddress.h"

#include "rankplugin/RankChecksum.h"

namespace rankvue {
namespace {

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

bool IsIpv6Character(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
}

bool IsValidHost(std::string_view host) {
    // A bracketed literal is checked only for hex digits, colons and dots, and "[]" is refused.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        std::string_view inside = host.substr(1, host.size() - 2);
        if (inside.empty()) return false;
        for (char c : inside)
            if (!IsIpv6Character(c)) return false;
        return true;
    }
    if (host.empty()) return false;
    for (char c : host)
        if (!IsHostCharacter(c)) return false;
    return true;
}

bool IsValidPort(std::string_view port) {
    // Refusing more than five digits up front also keeps value from overflowing. "65536" passes
    // the length test and then fails the range test.
    if (port.empty() || port.size() > 5) return false;
    unsigned value = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + unsigned(c - '0');
    }
    return value >= 1 && value <= 65535;
}

bool NeedsEscape(unsigned char byte) { return byte <= 0x20 || byte >= 0x7F || byte == '#'; }

// Cuts to the limit without leaving half of a "%XX" escape at the end.
void LimitLength(std::string& address, std::size_t escapesFrom) {
    if (address.size() <= kRequestAddressLimit) return;
    std::size_t cut = kRequestAddressLimit;
    // The loop looks one and two characters back from the cut. If either is "%", the cut moves to
    // just before it, so "%2" in the last two kept places is dropped whole.
    for (std::size_t back = 1; back <= 2 && cut >= back + escapesFrom; ++back)
        if (address[cut - back] == '%') {
            cut -= back;
            break;
        }
    address.resize(cut);
}

}  // namespace

std::optional<std::string> ParseServiceHost(std::string_view value) {
    const std::size_t closing = value.rfind(']');
    const std::size_t colon = value.rfind(':');
    // The last colon counts as the port separator only when it comes after any closing bracket. So
    // "[::1]" has no port and "[::1]:8080" has port 8080.
    const bool hasPort = colon != std::string_view::npos && (closing == std::string_view::npos || colon > closing);
    std::string_view host = hasPort ? value.substr(0, colon) : value;
    if (!IsValidHost(host)) return std::nullopt;
    if (hasPort && !IsValidPort(value.substr(colon + 1))) return std::nullopt;
    // Once both parts pass, the value is returned exactly as given.
    return std::string(value);
}

std::string ServiceHostFrom(const char* variableValue) {
    if (variableValue)
        if (std::optional<std::string> host = ParseServiceHost(variableValue)) return *host;
    // A missing or rejected value falls back to the default without any report.
    return kDefaultRankService;
}

std::string EscapeForRequestLine(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!NeedsEscape(byte)) {
            escaped += c;
            continue;
        }
        escaped += '%';
        // Each escaped byte becomes upper-case hex: a blank (0x20) becomes "%20" and "#" becomes
        // "%23".
        escaped += kHex[byte >> 4];
        escaped += kHex[byte & 0x0F];
    }
    return escaped;
}

std::string RankRequestAddress(std::string_view serviceHost, std::string_view site) {
    std::string address = "http://";
    address += serviceHost;
    address += "/search?client=navclient-auto&features=Rank:&q=info:";
    const std::size_t siteFrom = address.size();
    address += EscapeForRequestLine(site);
    address += "&ch=";
    // The checksum is taken over the unescaped site, while the address carries the escaped form.
    address += RankChecksumText(site);
    LimitLength(address, siteFrom);
    return address;
}

}  // namespace rankvue
