// Which addresses the band asks about, for which site root, and the request
// address that goes to the service.
#include "rankplugin/AddressPoll.h"
#include "rankplugin/AnsiText.h"
#include "rankplugin/RankChecksum.h"
#include "rankplugin/RankRequestAddress.h"
#include "rankplugin/SiteAddress.h"

#include <gtest/gtest.h>

namespace {

using rankvue::AddressPoll;
using rankvue::PollDecision;

TEST(SiteAddress, WebAddressesAndTheirRoots) {
    struct Case {
        const char* address;
        bool web;
        const char* root;
    };
    const Case cases[] = {
        {"http://example.com/a/b.html", true, "http://example.com"},
        {"HTTPS://Example.com:8080/x?y=1", true, "HTTPS://Example.com:8080"},
        {"http://example.com", true, "http://example.com"},
        {"http://example.com?q=a/b", true, "http://example.com?q=a"},
        {"hTtP://x/", true, "hTtP://x"},
        {"ftp://example.com/file", false, "ftp://example.com"},
        {"file:///home/u/page.html", false, "file://"},
        {"about:blank", false, "about:blank"},
        {"http:/example.com", false, "http:"},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rankvue::IsWebAddress(c.address), c.web) << c.address;
        EXPECT_EQ(rankvue::SiteRootOf(c.address), c.root) << c.address;
    }
    // The host alone is 3000 characters, so the limit of 2095 characters falls inside the host and
    // the root is simply cut there.
    const std::string longHost = "http://" + std::string(3000, 'h') + ".example/page";
    EXPECT_EQ(rankvue::SiteRootOf(longHost), longHost.substr(0, 2095));
}

// Decide gives Query with the site root for a web address that is not remembered, Nothing for a
// remembered one, and ShowNoRank for anything that is not a web address, the empty address
// included.
TEST(AddressPoll, QueriesOnlyNewWebAddresses) {
    AddressPoll poll;
    PollDecision first = poll.Decide("http://site.example/one.html");
    ASSERT_EQ(first.kind, PollDecision::Kind::Query);
    EXPECT_EQ(first.siteRoot, "http://site.example");
    // Not remembered until the request is accepted: the same page asks again.
    EXPECT_EQ(poll.Decide("http://site.example/one.html").kind, PollDecision::Kind::Query);
    poll.RememberQueried("http://site.example/one.html");

    EXPECT_EQ(poll.Decide("http://site.example/one.html").kind, PollDecision::Kind::Nothing);
    // Despite its name this is a different page of the same site: whole addresses are remembered,
    // not roots, so it is queried again with the same root.
    const PollDecision samePage = poll.Decide("http://site.example/two.html");
    EXPECT_EQ(samePage.kind, PollDecision::Kind::Query);
    EXPECT_EQ(samePage.siteRoot, "http://site.example");
    // Byte for byte: letter case makes another address.
    EXPECT_EQ(poll.Decide("http://SITE.example/one.html").kind, PollDecision::Kind::Query);

    EXPECT_EQ(poll.Decide("file:///tmp/local.html").kind, PollDecision::Kind::ShowNoRank);
    EXPECT_EQ(poll.Decide("").kind, PollDecision::Kind::ShowNoRank);
    // LastAddress is still the address given to RememberQueried: neither the later Query decisions
    // nor the ShowNoRank ones changed it.
    EXPECT_EQ(poll.LastAddress(), "http://site.example/one.html");
}

// The request is the service host, a fixed path and query, the site after "info:", and the site's
// checksum after "&ch=".
TEST(RankRequestAddress, FormatsTheServiceRequest) {
    const std::string site = "http://site.example";
    EXPECT_EQ(rankvue::RankRequestAddress("127.0.0.1:8080", site),
              "http://127.0.0.1:8080/search?client=navclient-auto&features=Rank:&q=info:http://site.example&ch=" +
                  rankvue::RankChecksumText(site));
}

TEST(RankRequestAddress, EscapesWhatCannotStandInARequestLine) {
    // The checksum is that of the site as the browser showed it.
    const std::string site = "http://a b.example\r\nX-Injected: 1\t#frag\x7F\xC3\xA9?a=1&b=%41";
    const std::string address = rankvue::RankRequestAddress("svc", site);
    // Space, CR, LF, tab, '#', 0x7F and bytes above it become uppercase %XX escapes, while '?',
    // '&', '=' and an existing "%41" pass unchanged, so an escape already in the site is not
    // escaped twice.
    EXPECT_EQ(address, "http://svc/search?client=navclient-auto&features=Rank:&q=info:"
                       "http://a%20b.example%0D%0AX-Injected:%201%09%23frag%7F%C3%A9?a=1&b=%41&ch=" +
                           rankvue::RankChecksumText(site));
    // The cast to unsigned char keeps bytes above 0x7F from counting as negative, so the check is
    // exactly "no byte at or below 0x20".
    for (char c : address) EXPECT_GT(static_cast<unsigned char>(c), 0x20);
}

TEST(RankRequestAddress, LimitedTo4095CharactersWithoutHalfAnEscape) {
    // The padding moves the limit to each of the three places in an escape.
    for (std::size_t pad : {0u, 1u, 2u}) {
        // The 1400 spaces grow to 4200 characters as "%20" escapes, well past the limit, so the
        // cut must land somewhere among them.
        const std::string site = "http://x/" + std::string(pad, 'a') + std::string(1400, ' ');
        const std::string address = rankvue::RankRequestAddress("svc", site);
        EXPECT_LE(address.size(), 4095u) << pad;
        EXPECT_GE(address.size(), 4093u) << pad;
        // The last '%' standing exactly three characters from the end means the final escape is
        // whole; the cut dropped any escape that would not fit, leaving 4093 to 4095 characters.
        EXPECT_EQ(address.size() - address.rfind('%'), 3u) << pad;
    }
    // With nothing to escape the address is cut to exactly 4095 characters.
    EXPECT_EQ(rankvue::RankRequestAddress("svc", std::string(5000, 'a')).size(), 4095u);
}

// An unset or empty variable, a port of 0, above 65535 or missing after the colon, a path, a user
// part, CR LF or a scheme all fall back to kDefaultRankService; a plain host, a host with a port,
// or a bracketed IPv6 address with a port is used as given.
TEST(RankRequestAddress, ServiceHostFromTheEnvironment) {
    struct Case {
        const char* value;
        const char* host;
    };
    const Case cases[] = {
        {nullptr, rankvue::kDefaultRankService},
        {"127.0.0.1:8080", "127.0.0.1:8080"},
        {"ranks.example", "ranks.example"},
        {"[::1]:9000", "[::1]:9000"},
        {"", rankvue::kDefaultRankService},
        {"host:0", rankvue::kDefaultRankService},
        {"host:65536", rankvue::kDefaultRankService},
        {"host:", rankvue::kDefaultRankService},
        {"evil.example/path", rankvue::kDefaultRankService},
        {"user@evil.example", rankvue::kDefaultRankService},
        {"host\r\nX: 1", rankvue::kDefaultRankService},
        {"http://host", rankvue::kDefaultRankService},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rankvue::ServiceHostFrom(c.value), c.host) << (c.value ? c.value : "(unset)");
}

// Characters beyond ASCII become two- and three-byte sequences, and a surrogate pair becomes one
// four-byte sequence.
TEST(AnsiText, BrowserAddressesBecomeUtf8) {
    EXPECT_EQ(rankvue::Utf16ToUtf8(u"http://b\u00FCcher.example/\u20AC"), "http://b\xC3\xBC" "cher.example/\xE2\x82\xAC");
    EXPECT_EQ(rankvue::Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
    // A high surrogate with no low one after it is replaced by the three bytes EF BF BD, and the
    // letters around it survive; the trailing 0 ends the string.
    const char16_t lone[] = {u'a', char16_t(0xD800), u'b', 0};
    EXPECT_EQ(rankvue::Utf16ToUtf8(lone), "a\xEF\xBF\xBD" "b");
}

}  // namespace
